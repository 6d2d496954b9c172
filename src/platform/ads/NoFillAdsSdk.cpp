/*
 * Answers every load with no advert and a no-fill error, and reports a start as complete, both one
 * frame after the call. These answers pass through Later, which needs a running engine. The
 * audience, consent and thread settings are dropped, since nothing here depends on them.
 */
#include "platform/ads/NoFillAdsSdk.h"

#include <utility>

#include "platform/ads/AdErrors.h"
#include "platform/ads/NoFillBannerView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fm {

namespace {

/// Hands `call` to the next frame; with no engine running it cannot arrive, so it is dropped.
void Later(const char* what, std::function<void()> call) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) {
    Log::Warning("ads: ", what, " dropped: no engine running");
    return;
  }
  engine->RunNextFrame(std::move(call));
}

}  // namespace

void NoFillAdsSdk::SetRaiseEventsOnMainThread(bool /*on_main_thread*/) {}

void NoFillAdsSdk::SetMediationConsent(const MediationConsent& /*consent*/) {}

void NoFillAdsSdk::SetRequestConfiguration(const RequestConfiguration& /*configuration*/) {}

void NoFillAdsSdk::Initialize(std::function<void()> on_complete) {
  if (on_complete) Later("initialise", std::move(on_complete));
}

void NoFillAdsSdk::LoadInterstitial(const std::string& /*unit_id*/, const AdRequest& /*request*/,
                                    InterstitialLoaded done) {
  // Without a callback there is nobody to answer, so nothing is queued and no warning is logged.
  if (!done) return;
  Later("interstitial load", [done = std::move(done)] { done(nullptr, AdErrors::NoFill()); });
}

void NoFillAdsSdk::LoadRewarded(const std::string& /*unit_id*/, const AdRequest& /*request*/, RewardedLoaded done) {
  if (!done) return;
  Later("rewarded load", [done = std::move(done)] { done(nullptr, AdErrors::NoFill()); });
}

std::shared_ptr<BannerView> NoFillAdsSdk::CreateBanner(const std::string& /*unit_id*/, const AdSize& size,
                                                       AdPosition position) {
  // Shared ownership is required here, because the banner takes a weak pointer to itself when it
  // loads.
  return std::make_shared<NoFillBannerView>(size, position);
}

}  // namespace fm
