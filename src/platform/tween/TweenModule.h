#pragma once

#include "platform/core/EngineModule.h"
#include "platform/tween/TweenRegistry.h"

namespace fm {

class Engine;

/// Runs the tweens after the late-frame hooks. It joins the engine's frame when made and leaves it
/// when destroyed; the newest live module is the one Tweens uses.
class TweenModule final : public EngineModule {
 public:
  explicit TweenModule(Engine& engine);
  ~TweenModule() override;
  TweenModule(const TweenModule&) = delete;
  TweenModule& operator=(const TweenModule&) = delete;

  static TweenModule* CurrentOrNull();

  void AfterLateFrame() override;
  TweenRegistry& Registry() { return registry_; }

 private:
  Engine& engine_;
  TweenRegistry registry_;
  TweenModule* previous_;
};

}  // namespace fm
