/*
 * Registers the first two scenes and builds them on demand. The consent scene creates the shared
 * services before its own screen, then wires the accept button to PrivacyCheck and gives it a
 * privacy panel and a loading panel. The welcome scene fills in services, shows the title and
 * hands WelcomeOneTime its two engine clips and a source to play them. Both screens are put
 * together inside a creation batch, so their components have their fields set before creation
 * runs.
 */
#include "content/scenes/ConsentScene.h"

#include "content/GameContent.h"
#include "content/builders/AdsManagerBuilder.h"
#include "content/builders/CPManagerBuilder.h"
#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/SceneServices.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameController.h"
#include "game/startup/PrivacyCheck.h"
#include "game/startup/WelcomeOneTime.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

constexpr const char* kPrivacyText =
    "Furrowmark shows adverts, which pay for the game, and counts how the game is played so that we can make "
    "it better. To do so it keeps a few details of this device. Read the privacy policy to see what is kept and "
    "why. Press ACCEPT to agree and play.";

// Services come first and outside the batch, so they are already in place when the screen's
// components are created at its end.
void BuildConsent(Engine& engine, const GameContent& content) {
  // The run's services start here and live through every later scene.
  engine.CreateObject("GameController").AddComponent<GameController>().TotalCash = content.starting_cash;
  engine.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
  BuildAudioController(engine);
  BuildAdsManager(engine, content.ads);
  BuildCPManager(engine, content);
  ClearingCamera(engine);

  // PrivacyCheck is added before its panels exist. The batch holds back its creation until
  // PrivacyPanel and LoadingPanel are assigned, so both assignments must stay above the closing
  // call.
  engine.BeginCreationBatch();
  GameObject& canvas = UiBuilder::Canvas(engine, "ConsentCanvas");
  PrivacyCheck& check = canvas.AddComponent<PrivacyCheck>();
  GameObject& panel = FillPanel(canvas, "PrivacyPanel", false);
  panel.AddComponent<Image>().color = look::kCover;
  Caption(panel, "Title", "YOUR PRIVACY", {0.5f, 1}, {0.5f, 1}, {0, -50}, {800, 60}, 44).SetBold(true);
  Caption(panel, "PrivacyText", kPrivacyText, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 260}, 26);
  // The two buttons share the bottom edge, centred 160 units to either side of the middle. At 280
  // wide, each ends 20 units from the centre line, leaving a gap of 40.
  Button& accept = PressBox(panel, "AcceptBtn", "ACCEPT", {0.5f, 0}, {0.5f, 0}, {160, 50}, {280, 80}, look::kButtonWarm, 30);
  // Holds a Ref, not a plain pointer, and resolves it when pressed; a press after the screen has
  // gone does nothing.
  accept.AddClickListener([screen = Ref<PrivacyCheck>(check)] {
    if (PrivacyCheck* c = screen.Get()) c->AcceptPrivacyAndProceed();
  });
  Button& policy = PressBox(panel, "PrivacyPolicyBtn", "PRIVACY POLICY", {0.5f, 0}, {0.5f, 0}, {-160, 50}, {280, 80},
                            look::kButton, 24);
  policy.Owner().AddComponent<PrivacyHandler>();
  check.PrivacyPanel = &panel;
  GameObject& loading = FillPanel(canvas, "LoadingPanel", false);
  loading.AddComponent<Image>().color = look::kCover;
  FillCaption(loading, "LoadingText", "LOADING...", 40);
  check.LoadingPanel = &loading;
  engine.EndCreationBatch();
}

void BuildWelcome(Engine& engine, const GameContent& content) {
  // Runs before the screen is built, so the welcome scene can also be opened without the consent
  // scene having placed the services.
  PlaceMissingServices(engine, content);
  ClearingCamera(engine);
  const ProceduralClips& clips = ProceduralClips::Shared();
  engine.BeginCreationBatch();
  GameObject& canvas = UiBuilder::Canvas(engine, "WelcomeCanvas");
  canvas.AddComponent<Image>().color = look::kCover;
  Caption(canvas, "Title", "FURROWMARK", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 100}, 72).SetBold(true);
  Caption(canvas, "Tagline", "TRACTORS, TRAILERS AND THE OPEN COUNTRY", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40},
          {900, 50}, 26);
  // As with PrivacyCheck, the clips and the source must be assigned before the batch closes.
  WelcomeOneTime& welcome = canvas.AddComponent<WelcomeOneTime>();
  welcome.TractorEngine1Clip = clips.Get("EngineStart1");
  welcome.TractorEngine2Clip = clips.Get("EngineStart2");
  welcome.StartAS = &canvas.CreateChild("EngineStart").AddComponent<AudioSource>();
  engine.EndCreationBatch();
}

}  // namespace

void RegisterConsentScene(Engine& engine, const GameContent& content) {
  // Each builder captures its own copy of the content, because it runs when the scene loads, which
  // may be after the caller's object has gone.
  engine.Scenes().Register(kConsentSceneName, 0, [content](Engine& e) { BuildConsent(e, content); });
  engine.Scenes().Register(kWelcomeSceneName, 1, [content](Engine& e) { BuildWelcome(e, content); });
}

}  // namespace fm
