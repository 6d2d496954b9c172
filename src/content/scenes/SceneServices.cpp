/*
 * Fills in the long-lived services a scene relies on when they do not exist yet, and offers a
 * camera for scenes made only of interface panels. Each service is looked up through its singleton
 * and built only if that lookup gives null, so services already running keep their state.
 */
#include "content/scenes/SceneServices.h"

#include "content/GameContent.h"
#include "content/builders/AdsManagerBuilder.h"
#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/CPManagerBuilder.h"
#include "game/ads/AdsManager.h"
#include "game/ads/crosspromo/CPManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameController.h"
#include "game/menu/AudioController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/render/Camera.h"

namespace fm {

void PlaceMissingServices(Engine& engine, const GameContent& content) {
  if (Singleton<GameController>::Existing() == nullptr) {
    // Starting cash is given only to a controller made here; one that already exists keeps the
    // player's balance.
    engine.CreateObject("GameController").AddComponent<GameController>().TotalCash = content.starting_cash;
  }
  if (Singleton<AnalyticsManager>::Existing() == nullptr) {
    engine.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
  }
  if (Singleton<AudioController>::Existing() == nullptr) BuildAudioController(engine);
  if (Singleton<AdsManager>::Existing() == nullptr) {
    BuildAdsManager(engine, content.ads);
    // The SDK start is put off to the next frame and finds the manager again through its
    // singleton, so the callback holds no reference to anything built here. It is queued only
    // along with a new manager, which keeps later scene loads from starting the SDK again.
    engine.RunNextFrame([] { AdsManager::Instance().InitializeAdSdk(true); });
  }
  if (Singleton<CPManager>::Existing() == nullptr) BuildCPManager(engine, content);
}

void ClearingCamera(Engine& engine) {
  Camera& camera = engine.CreateObject("Camera").AddComponent<Camera>();
  camera.clear_color = {0.05f, 0.07f, 0.05f, 1.0f};
  camera.culling_mask = 0;
}

}  // namespace fm
