/*
 * Builds the loading canvas and connects a GameLoading component to its panels, texts and button.
 * The scene supplies the parts and the content's about-us text, and the component gets pointers to
 * them to run the screen. Registration stores a builder that makes a fresh canvas at each load.
 */
#include "content/scenes/GameLoadingScene.h"

#include "content/GameContent.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/SceneServices.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "game/startup/GameLoading.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// Services and the clearing camera are placed before the batch opens, so they are already there
// when the screen's own components are created.
void BuildGameLoading(Engine& engine, const GameContent& content) {
  PlaceMissingServices(engine, content);
  ClearingCamera(engine);

  // The component is added before its panels exist. The batch holds back its creation step until
  // the pointers below are filled in.
  engine.BeginCreationBatch();
  GameObject& canvas = UiBuilder::Canvas(engine, "LoadingCanvas");
  GameLoading& loading = canvas.AddComponent<GameLoading>();
  loading.Dialogues = content.about_us;

  GameObject& about = FillPanel(canvas, "AboutUsPanel", false);
  about.AddComponent<Image>().color = look::kCover;
  Caption(about, "Title", "ABOUT US", {0.5f, 1}, {0.5f, 1}, {0, -40}, {800, 60}, 44).SetBold(true);
  Text& story = Caption(about, "Dialoguetext", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1000, 380}, 28);
  story.SetAlignment(HorizontalAlign::Center, VerticalAlign::Top);
  loading.Dialoguetext = &story;
  Button& go = PressBox(about, "LetsGo", "LET'S GO", {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 80}, look::kButtonWarm, 32);
  // Starts hidden; GameLoading receives the object below and can show it when the time comes.
  go.Owner().Hide();
  // The listener goes through a Ref and checks it, so a click after the component is gone does
  // nothing.
  go.AddClickListener([screen = Ref<GameLoading>(loading)] {
    if (GameLoading* l = screen.Get()) l->LetsGoOn();
  });
  loading.AboutUsPanel = &about;
  loading.LetsGo = &go.Owner();

  GameObject& panel = FillPanel(canvas, "LoadingPanel", true);
  panel.AddComponent<Image>().color = look::kCover;
  loading.LoadingPanel = &panel;
  loading.LoadingPanelText = &FillCaption(panel, "LoadingPanelText", "", 40);
  engine.EndCreationBatch();
}

}  // namespace

// The content is copied into the builder, so a later load doesn't depend on the caller still
// holding it.
void RegisterGameLoadingScene(Engine& engine, const GameContent& content) {
  engine.Scenes().Register(kGameLoadingSceneName, SceneManager::kNoBuildIndex,
                           [content](Engine& e) { BuildGameLoading(e, content); });
}

}  // namespace fm
