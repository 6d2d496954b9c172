/*
 * Answers each accepted load with a no-fill failure on the next frame.
 */
#include "platform/ads/NoFillBannerView.h"

#include "platform/ads/AdErrors.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fm {

void NoFillBannerView::LoadAd(const AdRequest& /*request*/) {
  Engine* engine = Engine::CurrentOrNull();
  if (destroyed_ || engine == nullptr) {
    Log::Warning("ads: banner load ignored (", destroyed_ ? "destroyed" : "no engine running", ")");
    return;
  }
  // The weak pointer lets the banner go while the event waits; one released or destroyed by then
  // hears nothing.
  engine->RunNextFrame([weak = weak_from_this()] {
    auto banner = weak.lock();
    if (!banner || banner->destroyed_) return;
    if (auto failed = banner->on_failed_to_load) failed(AdErrors::NoFill());
  });
}

void NoFillBannerView::Destroy() {
  destroyed_ = true;
  shown_ = false;
}

}  // namespace fm
