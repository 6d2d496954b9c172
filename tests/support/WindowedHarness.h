#pragma once

#include <memory>

#include "platform/render/GlRenderer.h"
#include "platform/window/Window.h"
#include "support/GameHarness.h"

namespace fm {

/// A real 1280x720 window and GL renderer joined to a harness's engine, drawing its interface;
/// null from Open when no display answers (callers skip).
class WindowedHarness {
 public:
  static std::unique_ptr<WindowedHarness> Open(GameHarness& game);
  ~WindowedHarness();
  WindowedHarness(const WindowedHarness&) = delete;
  WindowedHarness& operator=(const WindowedHarness&) = delete;

  GlRenderer& Renderer() { return *renderer_; }
  /// Frames run while paused are not drawn: for a long set-up before the frames that count.
  void PauseDrawing(bool paused);

 private:
  explicit WindowedHarness(GameHarness& game) : game_(game) {}
  GameHarness& game_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> renderer_;
  bool drawing_ = true;
};

}  // namespace fm
