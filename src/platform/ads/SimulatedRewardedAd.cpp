#include "platform/ads/SimulatedRewardedAd.h"

#include <utility>

#include "platform/ads/AdErrors.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fm {

SimulatedRewardedAd::SimulatedRewardedAd(std::shared_ptr<SimulatedAdsSdk*> network, std::string unit_id,
                                         AdCreative creative)
    : network_(std::move(network)), unit_id_(std::move(unit_id)), creative_(std::move(creative)) {}

void SimulatedRewardedAd::Show(std::function<void()> on_earned) {
  if (SimulatedAdsSdk* sdk = *network_) {
    sdk->ShowRewarded(shared_from_this(), std::move(on_earned));
    return;
  }
  Log::Warning("ads: rewarded ", unit_id_, " shown after its network was shut down");
  shown_ = true;
  if (Engine* engine = Engine::CurrentOrNull(); engine != nullptr && on_failed_to_show) {
    engine->RunNextFrame([failed = on_failed_to_show] { failed(AdErrors::ShowFailed()); });
  }
}

void SimulatedRewardedAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  ++generation_;
  if (SimulatedAdsSdk* sdk = *network_) sdk->AdDestroyed(this);
}

}  // namespace fm
