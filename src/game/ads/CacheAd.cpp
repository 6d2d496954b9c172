#include "game/ads/CacheAd.h"

#include "game/ads/AdsManager.h"
#include "platform/core/GameObject.h"

namespace fm {

void CacheAd::OnTriggerEnter(GameObject& other) {
  if (!other.CompareTag("Player")) return;
  // Hiding the object takes its trigger volume out of the world with it, so it fires only once.
  SetEnabled(false);
  AdsManager::Instance().LoadInterstitialAd();
  Owner().Hide();
}

}  // namespace fm
