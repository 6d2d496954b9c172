/*
 * Opens an SDL window with an OpenGL context, pumps its events and presents its frames. Open()
 * builds the object step by step and the destructor accepts a half-built one, so a failure midway
 * just returns null. Polling also passes the game's keep-awake wish on to SDL.
 */
#include "platform/window/Window.h"

#include <cstring>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace fm {

std::unique_ptr<Window> Window::Open(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("window: no video: ", SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set first;
  // the reset drops leftovers from an earlier window.
  SDL_GL_ResetAttributes();
  if (options.gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depth_buffer ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  // From here the destructor releases the video subsystem, so the early returns below need no
  // cleanup of their own.
  auto window = std::unique_ptr<Window>(new Window());
  window->depth_buffer_ = options.depth_buffer;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.size.x > 0 ? options.size.x : 1280, options.size.y > 0 ? options.size.y : 720,
                                     flags);
  if (window->window_ == nullptr) {
    Log::Error("window: could not be created: ", SDL_GetError());
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr) {
    Log::Error("window: no OpenGL ", options.gles ? "ES 3.0" : "3.3 core", " context: ", SDL_GetError());
    return nullptr;
  }
  // A refusal is only logged, since the window works without vsync.
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
    Log::Info("window: no vsync here: ", SDL_GetError());
  }
  window->fullscreen_ = options.fullscreen;
  const char* driver = SDL_GetCurrentVideoDriver();
  window->offscreen_ = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
  window->ApplyKeepAwake();
  return window;
}

Window::~Window() {
  // The context goes before its window, and the subsystem last. SDL counts subsystem starts, so
  // this undoes only the one in Open().
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PollEvents() {
  ApplyKeepAwake();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // A close event counts only for this window. The event that sets the flag still reaches the
    // listener, and the flag is never cleared here.
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
         event.window.windowID == SDL_GetWindowID(window_))) {
      quit_requested_ = true;
    }
    if (listener_) listener_(event);
  }
}

void Window::ApplyKeepAwake() {
  // The game may flip the flag any frame; SDL is only told when it changes.
  const int wanted = Screen::KeepAwake() ? 1 : 0;
  // The applied value starts at -1, which matches neither wish, so the first call always tells
  // SDL.
  if (wanted == keep_awake_applied_) return;
  keep_awake_applied_ = wanted;
  if (wanted == 1) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("window: fullscreen ", fullscreen ? "on" : "off", " refused: ", SDL_GetError());
    return;
  }
  // Changed only on success, so after a refusal the same request is tried again.
  fullscreen_ = fullscreen;
}

glm::ivec2 Window::Size() const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void* Window::GlProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace fm
