#include "content/scenes/ConsentScene.h"

#include "content/GameContent.h"
#include "content/builders/AdsManagerBuilder.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameController.h"
#include "platform/core/Engine.h"

namespace fm {

void RegisterConsentScene(Engine& engine, const GameContent& content) {
  engine.Scenes().Register(kConsentSceneName, 0, [content](Engine& e) {
    GameObject& object = e.CreateObject("GameController");
    object.AddComponent<GameController>().TotalCash = content.starting_cash;
    e.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    BuildAdsManager(e, content.ads);
    // Until the consent screen asks, the SDK starts as if consent was given.
    e.RunNextFrame([] { AdsManager::Instance().InitializeAdSdk(true); });
  });
}

}  // namespace fm
