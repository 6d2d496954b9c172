#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "platform/camera/OrbitCamera.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputModule.h"
#include "support/GameHarness.h"

namespace fm {

/// A headless engine with the real input, interface and physics modules, a target at the origin
/// and an orbit camera circling it. Input is fed as the devices would feed it.
class OrbitCameraScene {
 public:
  explicit OrbitCameraScene(double frame_seconds = 1.0 / 60.0) : harness(frame_seconds), frame_(frame_seconds) {
    harness.AddPresentation();
    harness.AddPhysics();
    target = &harness.GetEngine().CreateObject("Camera360CamTarget");
    camera = &harness.GetEngine().CreateObject("Camera360Cam").AddComponent<OrbitCamera>();
    camera->SetTarget(target);
  }

  InputModule& Input() { return harness.Input(); }
  void RunFrames(int frames) { harness.RunFrames(frames); }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / frame_))); }
  /// Long enough for the easing to close the gap to a hair.
  void Settle() { RunSeconds(2.0); }

  void Pointer(PointerEvent::Kind kind, glm::vec2 position, std::int64_t id = 0) {
    Input().InjectPointer({.kind = kind, .pointer_id = id, .position = position});
  }
  /// A mouse drag from `from` by `by` pixels, in steps of one frame each.
  void MouseDrag(glm::vec2 from, glm::vec2 by, int steps = 4) {
    Pointer(PointerEvent::Kind::Down, from);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      Pointer(PointerEvent::Kind::Move, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
      RunFrames(1);
    }
    Pointer(PointerEvent::Kind::Up, from + by);
    RunFrames(1);
  }

  glm::vec3 CameraPosition() const { return camera->GetTransform().WorldPosition(); }
  /// Where the view stands with nothing in its way.
  static glm::vec3 OnOrbit(const glm::vec3& pivot, const OrbitView& view) {
    const float yaw = glm::radians(view.yaw);
    const float pitch = glm::radians(view.pitch);
    return pivot + view.distance * glm::vec3(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                                             std::cos(pitch) * std::cos(yaw));
  }

  GameHarness harness;
  GameObject* target = nullptr;
  OrbitCamera* camera = nullptr;

 private:
  double frame_;
};

}  // namespace fm
