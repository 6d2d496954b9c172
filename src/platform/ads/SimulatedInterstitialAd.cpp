#include "platform/ads/SimulatedInterstitialAd.h"

#include <utility>

#include "platform/ads/AdErrors.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fm {

SimulatedInterstitialAd::SimulatedInterstitialAd(std::shared_ptr<SimulatedAdsSdk*> network, std::string unit_id,
                                                 AdCreative creative)
    : network_(std::move(network)), unit_id_(std::move(unit_id)), creative_(std::move(creative)) {}

void SimulatedInterstitialAd::Show() {
  if (SimulatedAdsSdk* sdk = *network_) {
    sdk->ShowInterstitial(shared_from_this());
    return;
  }
  Log::Warning("ads: interstitial ", unit_id_, " shown after its network was shut down");
  shown_ = true;
  if (Engine* engine = Engine::CurrentOrNull(); engine != nullptr && on_failed_to_show) {
    engine->RunNextFrame([failed = on_failed_to_show] { failed(AdErrors::ShowFailed()); });
  }
}

void SimulatedInterstitialAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  ++generation_;
  if (SimulatedAdsSdk* sdk = *network_) sdk->AdDestroyed(this);
}

}  // namespace fm
