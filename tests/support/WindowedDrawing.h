#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderScene.h"
#include "platform/window/Window.h"

namespace fm {

/// A window opened the way the game opens it for `quality` (with a depth buffer only where that
/// level needs one), with its renderer and one engine; the render settings are reset afterwards.
struct WindowedDrawing {
  WindowedDrawing(const QualitySettings& quality, glm::ivec2 size) {
    Window::Options options;
    options.title = "Furrowmark windowed render test";
    options.size = size;
    options.vsync = false;
    options.depth_buffer = GlRenderer::WindowNeedsDepth(quality);
    window = Window::Open(options);
    if (window) renderer = GlRenderer::Create(*window);
    if (renderer) engine.AddModule(*renderer);
  }
  ~WindowedDrawing() {
    if (renderer) engine.RemoveModule(*renderer);
    RenderScene::Get().quality = QualitySettings{};
  }
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
};

}  // namespace fm
