/*
 * Passes the showing and its reward callback to the network; without a network the show fails and
 * on_earned is never called.
 */
#include "platform/ads/SimulatedRewardedAd.h"

#include <utility>

#include "platform/ads/SimulatedAdsSdk.h"

namespace fm {

void SimulatedRewardedAd::Show(std::function<void()> on_earned) {
  if (SimulatedAdsSdk* sdk = *network_) {
    sdk->ShowRewarded(shared_from_this(), std::move(on_earned));
    return;
  }
  FailWithoutNetwork("rewarded", on_failed_to_show);
}

}  // namespace fm
