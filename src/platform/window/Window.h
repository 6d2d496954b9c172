#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"

struct SDL_Window;
union SDL_Event;

namespace fm {

/// The game's window with its OpenGL context, and the pump of operating-system events. As an
/// engine module it pumps at the start of each frame; every event is handed to the listener.
class Window : public EngineModule {
 public:
  struct Options {
    std::string title = "Furrowmark";
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    /// Wait for the display's refresh on each present; off for benchmarks.
    bool vsync = true;
    /// Ask for an OpenGL ES 3.0 context instead of desktop 3.3 core.
    bool gles = false;
    /// A depth buffer of the window's own. Without one the renderer draws the 3D view into a
    /// buffer of its own and copies it over, which a software rasteriser does fastest.
    bool depth_buffer = true;
  };

  /// Null (with a log line naming SDL's reason) when there is no display or no GL.
  static std::unique_ptr<Window> Open(const Options& options);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles resizes and the close request, then gives each event to the listener.
  void PollEvents();
  void BeginFrame() override { PollEvents(); }
  /// The input module's hook for keyboard, mouse, touch and controller events.
  void SetEventListener(std::function<void(const SDL_Event&)> listener) { listener_ = std::move(listener); }
  /// Set once the user closes the window.
  bool QuitRequested() const { return quit_requested_; }

  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return fullscreen_; }
  /// In window coordinates (what mouse and touch positions use).
  glm::ivec2 Size() const;
  /// In pixels of the drawing surface; larger than Size() on high-density screens.
  glm::ivec2 DrawableSize() const;

  /// Shows the frame drawn into the back buffer.
  void Present();
  /// The GL procedure lookup for this window's context.
  static void* GlProcAddress(const char* name);
  /// Without a real display (SDL's offscreen driver) frames are not paced by presenting, so the
  /// renderer must wait for each one or queued work grows without bound.
  bool NeedsFinishPerFrame() const { return offscreen_; }
  bool HasDepthBuffer() const { return depth_buffer_; }

 private:
  Window() = default;
  void ApplyKeepAwake();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::function<void(const SDL_Event&)> listener_;
  bool quit_requested_ = false;
  bool fullscreen_ = false;
  bool offscreen_ = false;
  bool depth_buffer_ = true;
  int keep_awake_applied_ = -1;
};

}  // namespace fm
