#include "Presentation.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/audio/AudioModule.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/render/GlRenderer.h"
#include "platform/system/ExternalLinks.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderStats.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"
#include "platform/window/Window.h"

namespace fm {

Presentation::Presentation(Engine& engine) : engine_(engine) {}

namespace {
// SDL would fall back to an invisible off-screen surface; a player without a display is better
// told so and given the headless run. An explicit SDL_VIDEODRIVER is taken as meant.
bool DisplayAvailable() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
         std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// What GL actually gave, not what was asked for: a level chosen after the window opened would
// show here as buffers that do not fit it.
void ReportWindowBuffers(const QualitySettings& quality) {
  int depth = 0;
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  Log::Info("window: made for quality level ", quality.LevelIndex(), " \"", quality.LevelName(), "\" with ", depth,
            " depth bits and ", samples, " samples");
}
}  // namespace

std::unique_ptr<Presentation> Presentation::Create(Engine& engine, const Options& options) {
  std::unique_ptr<Presentation> p(new Presentation(engine));
  if (!options.headless && DisplayAvailable()) {
    Window::Options window;
    window.size = options.window_size;
    window.fullscreen = options.fullscreen;
    window.depth_buffer = GlRenderer::WindowNeedsDepth(RenderScene::Get().quality);
    p->window_ = Window::Open(window);
    if (p->window_) {
      p->renderer_ = GlRenderer::Create(*p->window_);
      if (p->renderer_) {
        ReportWindowBuffers(RenderScene::Get().quality);
      } else {
        p->window_.reset();
      }
    }
  }

  // The window pumps events first, then input turns them into the frame's actions.
  p->input_ = std::make_unique<InputModule>();
  if (p->window_) {
    engine.AddModule(*p->window_);
    p->sdl_input_ = std::make_unique<SdlInputBackend>(*p->input_);
    p->sdl_input_->OpenDevices();
    SdlInputBackend* sdl = p->sdl_input_.get();
    Window* window = p->window_.get();
    p->window_->SetEventListener([sdl, window](const SDL_Event& event) {
      // F11 and Alt+Enter switch full screen, as players expect of any desktop game.
      if (event.type == SDL_KEYDOWN && !event.key.repeat &&
          (event.key.keysym.sym == SDLK_F11 ||
           (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0))) {
        window->SetFullscreen(!window->IsFullscreen());
        return;
      }
      sdl->HandleSdlEvent(event);
    });
    Screen::SetKeepAwake(true);
    ExternalLinks::SetRecordOnly(false);
  }
  engine.AddModule(*p->input_);
  p->input_->LoadBindingsFromDataFolder();

  p->tweens_ = std::make_unique<TweenModule>(engine);
  p->audio_ = std::make_unique<AudioModule>(
      engine, p->window_ ? SdlAudioBackend::OpenOrSilent() : std::unique_ptr<AudioBackend>(new SilentAudioBackend()));
  const glm::ivec2 size = p->window_ ? p->window_->Size() : options.window_size;
  p->ui_ = std::make_unique<UiModule>(engine, size);
  p->ui_->SetPointerEvents(&p->input_->Pointers());
  // Headless, nothing shows the interface: asking for its draw list would paint it every frame.
  if (p->renderer_) {
    p->renderer_->SetOverlay(&p->ui_->DrawList());
  } else {
    p->renderer_ = std::make_unique<NullRenderer>(options.window_size);
  }
  engine.AddModule(*p->renderer_);
  p->TrackWindowSize();
  return p;
}

Presentation::~Presentation() {
  // The scene goes while the modules its components registered with still exist.
  std::vector<GameObject*> roots;
  for (std::size_t i = 0; i < engine_.RootCount(); ++i) roots.push_back(&engine_.Root(i));
  for (GameObject* root : roots) engine_.DestroyImmediate(*root);
  engine_.FlushEndOfFrame();
  engine_.RemoveModule(*renderer_);
  renderer_.reset();
  ui_.reset();
  audio_.reset();
  tweens_.reset();
  engine_.RemoveModule(*input_);
  sdl_input_.reset();
  input_.reset();
  if (window_) engine_.RemoveModule(*window_);
  window_.reset();
}

void Presentation::ReportFirstFrame() {
  if (!window_) return;
  const QualitySettings& quality = RenderScene::Get().quality;
  const RenderStats& frame = renderer_->LastFrame();
  Log::Info("renderer: first frame at quality level ", quality.LevelIndex(), " \"", quality.LevelName(), "\": view ",
            frame.view_width, "x", frame.view_height, " with ", frame.view_samples, " samples, shadow map ",
            frame.shadow_map_size);
}

bool Presentation::QuitRequested() const { return window_ && window_->QuitRequested(); }

void Presentation::TrackWindowSize() {
  const glm::ivec2 size = window_ ? window_->Size() : ui_->WindowSize();
  if (size == window_size_) return;
  window_size_ = size;
  ui_->SetWindowSize(size);
  input_->SetWindowSize(glm::vec2(size));
}

}  // namespace fm
