#include "content/scenes/GamePlayScene.h"

#include "content/GameContent.h"
#include "content/builders/AdsManagerBuilder.h"
#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/MenuKit.h"
#include "content/scenes/menu/Showroom.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameController.h"
#include "game/menu/AudioController.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"

namespace fm {

namespace {

/// A menu opened straight from the command line has not come through the consent scene, which
/// places the run's services.
void PlaceMissingServices(Engine& engine, const GameContent& content) {
  if (Singleton<GameController>::Existing() == nullptr) {
    engine.CreateObject("GameController").AddComponent<GameController>().TotalCash = content.starting_cash;
  }
  if (Singleton<AnalyticsManager>::Existing() == nullptr) {
    engine.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
  }
  if (Singleton<AudioController>::Existing() == nullptr) BuildAudioController(engine);
  if (Singleton<AdsManager>::Existing() == nullptr) {
    BuildAdsManager(engine, content.ads);
    engine.RunNextFrame([] { AdsManager::Instance().InitializeAdSdk(true); });
  }
}

void BuildGamePlay(Engine& engine, const GameContent& content) {
  PlaceMissingServices(engine, content);
  const ProceduralClips& clips = ProceduralClips::Shared();
  // Everything is wired before the controller's creation runs.
  engine.BeginCreationBatch();
  GameObject& canvas = UiBuilder::Canvas(engine, "MenuCanvas");
  GamePlayUIController& menu = canvas.AddComponent<GamePlayUIController>();
  menu.SupportEmail = content.links.support_email;
  menu.StoreHost = content.links.store_host;
  menu.PackageIdentifier = content.links.package_identifier;
  menu.MedievelBg = clips.Get("MenuMusic1");
  menu.SoftBg = clips.Get("MenuMusic2");
  AudioSource& music = canvas.CreateChild("BgMusic").AddComponent<AudioSource>();
  music.loop = true;
  music.output = AudioGroup::Music;
  menu.BgMusic = &music;
  menu.HornsClips = {clips.Get("Horn1"), clips.Get("Horn2")};
  menu.HornAudioSource = &canvas.CreateChild("Horn").AddComponent<AudioSource>();

  BuildShowroom(engine, content, menu);
  MenuParts parts{engine, canvas, menu, content};
  BuildMainScreen(parts);
  BuildFeedbackScreen(parts);
  BuildSettingsScreen(parts);
  BuildGarageScreen(parts);
  BuildOrbitScreen(parts);
  BuildTrailerScreen(parts);
  BuildLocationScreens(parts);
  BuildJobSearchScreen(parts);
  BuildAdOffers(parts);
  BuildMenuOverlays(parts);
  BuildIntro(menu);
  engine.EndCreationBatch();
}

}  // namespace

void RegisterGamePlayScene(Engine& engine, const GameContent& content) {
  // The scene keeps its own copy: it is loaded long after the caller's content may be gone.
  engine.Scenes().Register(kGamePlaySceneName, SceneManager::kNoBuildIndex,
                           [content](Engine& e) { BuildGamePlay(e, content); });
}

}  // namespace fm
