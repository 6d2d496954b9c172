/*
 * Keeps the state that interstitials and rewarded videos share, with the failure path for a show
 * without a network and the one-time handling of Destroy.
 */
#include "platform/ads/SimulatedFullScreenAd.h"

#include <utility>

#include "platform/ads/AdErrors.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fm {

SimulatedFullScreenAd::SimulatedFullScreenAd(std::shared_ptr<SimulatedAdsSdk*> network, std::string unit_id,
                                             AdCreative creative)
    : network_(std::move(network)), unit_id_(std::move(unit_id)), creative_(std::move(creative)) {}

void SimulatedFullScreenAd::FailWithoutNetwork(const char* kind,
                                               const std::function<void(const AdError&)>& on_failed) {
  Log::Warning("ads: ", kind, " ", unit_id_, " shown after its network was shut down");
  // Spends the advert although nothing was displayed, so Showable is false from here on.
  shown_ = true;
  if (Engine* engine = Engine::CurrentOrNull(); engine != nullptr && on_failed) {
    // The task holds its own copy of the handler and does not touch the advert, which may be gone
    // by then.
    engine->RunNextFrame([on_failed] { on_failed(AdErrors::ShowFailed()); });
  }
}

void SimulatedFullScreenAd::MarkDestroyed(const void* self) {
  if (destroyed_) return;
  destroyed_ = true;
  ++generation_;
  if (SimulatedAdsSdk* sdk = *network_) sdk->AdDestroyed(self);
}

}  // namespace fm
