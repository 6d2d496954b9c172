/*
 * Asks for a new normal interstitial when an object tagged "Player" enters, then hides itself; its
 * colliders are disabled first so that one pass triggers one load.
 */
#include "game/ads/CacheAd.h"

#include "game/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace fm {

void CacheAd::OnTriggerEnter(GameObject& other) {
  if (!other.CompareTag("Player")) return;
  for (Collider* collider : Owner().GetComponents<Collider>()) collider->SetEnabled(false);
  AdsManager::Instance().LoadInterstitialAd();
  Owner().Hide();
}

}  // namespace fm
