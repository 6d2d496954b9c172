/*
 * Hands the showing to the network, or fails it on the advert once the network is gone.
 */
#include "platform/ads/SimulatedInterstitialAd.h"

#include "platform/ads/SimulatedAdsSdk.h"

namespace fm {

void SimulatedInterstitialAd::Show() {
  if (SimulatedAdsSdk* sdk = *network_) {
    sdk->ShowInterstitial(shared_from_this());
    return;
  }
  FailWithoutNetwork("interstitial", on_failed_to_show);
}

}  // namespace fm
