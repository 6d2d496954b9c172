/*
 * Joins a window and a renderer to the engine of an existing GameHarness, which must outlive this
 * object because only a reference is kept. Open registers the window before the renderer, and the
 * destructor removes them in the opposite order. Pausing takes out the renderer alone, and
 * drawing_ remembers whether it is registered.
 */
#include "support/WindowedHarness.h"

#include "platform/render/RenderScene.h"

namespace fm {

std::unique_ptr<WindowedHarness> WindowedHarness::Open(GameHarness& game) {
  Window::Options options;
  options.size = {1280, 720};
  options.vsync = false;
  options.depth_buffer = GlRenderer::WindowNeedsDepth(RenderScene::Get().quality);
  std::unique_ptr<WindowedHarness> windowed(new WindowedHarness(game));
  windowed->window_ = Window::Open(options);
  if (!windowed->window_) return nullptr;
  windowed->renderer_ = GlRenderer::Create(*windowed->window_);
  if (!windowed->renderer_) return nullptr;
  game.GetEngine().AddModule(*windowed->window_);
  game.GetEngine().AddModule(*windowed->renderer_);
  windowed->renderer_->SetOverlay(&game.Ui().DrawList());
  return windowed;
}

void WindowedHarness::PauseDrawing(bool paused) {
  // The request already matches the current state, so pausing twice does not remove the renderer
  // twice.
  if (paused == !drawing_) return;
  drawing_ = !paused;
  if (paused) {
    game_.GetEngine().RemoveModule(*renderer_);
  } else {
    game_.GetEngine().AddModule(*renderer_);
  }
}

WindowedHarness::~WindowedHarness() {
  // While paused, the renderer is already out of the engine.
  if (renderer_ && drawing_) game_.GetEngine().RemoveModule(*renderer_);
  if (window_) game_.GetEngine().RemoveModule(*window_);
  // Scenes set fog on the shared render scene; the next run starts clear.
  RenderScene::Get().fog = FogSettings{};
}

}  // namespace fm
