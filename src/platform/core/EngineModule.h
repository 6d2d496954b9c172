#pragma once

namespace fm {

/// A backend that takes part in the frame (input, physics, tweens, interface, renderer, audio).
/// Each hook is called at its place in the frame order written above Engine::RunFrame.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void BeginFrame() {}
  /// Advances the simulation by one fixed step, before the components' physics-step hooks.
  virtual void PhysicsStep(float /*step_seconds*/) {}
  /// After the components' physics-step hooks: deliver the step's contact events.
  virtual void AfterPhysicsStep() {}
  /// Once a frame after the last fixed step, before the components' frame hooks.
  virtual void AfterFixedSteps() {}
  virtual void AfterLateFrame() {}
  virtual void Layout() {}
  virtual void Render() {}
  virtual void EndFrame() {}
};

}  // namespace fm
