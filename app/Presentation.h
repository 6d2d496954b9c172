#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace fm {

class AudioModule;
class Engine;
class InputModule;
class Renderer;
class SdlInputBackend;
class TweenModule;
class UiModule;
class Window;

/// What a player sees, hears and touches, chosen once for the run: a window with GL, SDL sound and
/// SDL input, or the headless set (null renderer, silent sound, injected input).
class Presentation {
 public:
  struct Options {
    bool headless = false;
    glm::ivec2 window_size{1280, 720};
    bool fullscreen = false;
  };

  /// The windowed set when asked and a display answers; otherwise (logged) the headless one.
  static std::unique_ptr<Presentation> Create(Engine& engine, const Options& options);
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  bool Windowed() const { return window_ != nullptr; }
  /// The window was closed.
  bool QuitRequested() const;
  Renderer& GetRenderer() { return *renderer_; }
  UiModule& Ui() { return *ui_; }
  InputModule& Input() { return *input_; }
  /// Logs the level and buffers the frame just drawn had; once, after the first frame.
  void ReportFirstFrame();
  /// Follows window resizes into the interface and the touch scaling; call once a frame.
  void TrackWindowSize();

 private:
  explicit Presentation(Engine& engine);

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<InputModule> input_;
  std::unique_ptr<SdlInputBackend> sdl_input_;
  std::unique_ptr<TweenModule> tweens_;
  std::unique_ptr<AudioModule> audio_;
  std::unique_ptr<UiModule> ui_;
  std::unique_ptr<Renderer> renderer_;
  glm::ivec2 window_size_{0};
};

}  // namespace fm
