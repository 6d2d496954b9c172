/*
 * Runs one full-screen advert from Start to Close or Abort. Start stores the advert and builds the
 * view, Advance moves the clock, and Finish marks the end and posts the reward. kind_ is the
 * state: None means nothing is showing, and the other calls then do nothing.
 */
#include "platform/ads/AdOverlaySession.h"

#include <utility>

#include "platform/ads/AdEventQueue.h"
#include "platform/ads/AdOverlayHost.h"
#include "platform/core/Log.h"

namespace fm {

namespace {
// Frame times add up in floats; a countdown that is over by less than this is over.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

bool AdOverlaySession::Start(AdOverlayKind kind, const void* ad, const AdCreative& creative, float length,
                             Events events) {
  // Checked before any member changes, so a failed Start leaves the session as it was.
  if (host_.FullScreenLayer() == nullptr) return false;
  kind_ = kind;
  ad_ = ad;
  creative_ = creative;
  events_ = std::move(events);
  length_ = length;
  elapsed_ = 0.0f;
  finished_ = false;
  Build();
  // A zero length is over at once, so a rewarded advert earns here.
  if (length_ <= 0.0f) Finish();
  // Asks for a pumped frame even when no event was posted.
  queue_.Wake();
  return true;
}

void AdOverlaySession::Build() {
  GameObject* layer = host_.FullScreenLayer();
  if (layer == nullptr) return;
  view_.Build(*layer, kind_, creative_, [this] { Close(); });
  view_.Update(elapsed_, length_, finished_);
}

void AdOverlaySession::Advance(float real_seconds) {
  if (kind_ == AdOverlayKind::None) return;
  // The rebuild keeps elapsed_ and finished_, so the countdown resumes where it was.
  if (!view_.IsBuilt()) {
    Log::Info("ads: the advert on screen was taken away; putting it back");
    Build();
  }
  elapsed_ += real_seconds;
  // With a length of 5, an elapsed time of 4.99995 already finishes.
  if (!finished_ && elapsed_ + kTimeSlack >= length_) Finish();
  view_.Update(elapsed_, length_, finished_);
}

void AdOverlaySession::Finish() {
  finished_ = true;
  // Moved out and then cleared, so the reward is posted at most once; other kinds drop the
  // callback.
  if (kind_ == AdOverlayKind::Rewarded && events_.earned) queue_.Post(0.0f, std::move(events_.earned));
  events_.earned = nullptr;
}

bool AdOverlaySession::FinishNow() {
  if (kind_ == AdOverlayKind::None) return false;
  elapsed_ = length_;
  if (!finished_) Finish();
  view_.Update(elapsed_, length_, finished_);
  return true;
}

bool AdOverlaySession::Close() {
  if (kind_ == AdOverlayKind::None) return false;
  view_.Remove();
  if (events_.closed) queue_.Post(0.0f, std::move(events_.closed));
  // Closing before the end discards an unposted reward here. One posted earlier is delivered ahead
  // of the closed event.
  events_ = {};
  kind_ = AdOverlayKind::None;
  ad_ = nullptr;
  return true;
}

void AdOverlaySession::Abort(const void* ad) {
  // The advert is compared, so destroying a different one leaves the screen alone.
  if (kind_ == AdOverlayKind::None || ad != ad_) return;
  view_.Remove();
  events_ = {};
  kind_ = AdOverlayKind::None;
  ad_ = nullptr;
}

}  // namespace fm
