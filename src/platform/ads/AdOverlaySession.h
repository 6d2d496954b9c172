#pragma once

#include <functional>

#include "platform/ads/AdCreative.h"
#include "platform/ads/AdOverlayKind.h"
#include "platform/ads/AdOverlayView.h"

namespace fm {

class AdEventQueue;
class AdOverlayHost;

/// The one full-screen advert on the screen: its real-time clock, the close control and the
/// reward. Its events go through the queue, so they arrive at the start of a later frame.
class AdOverlaySession {
 public:
  struct Events {
    /// Posted when a rewarded video has played to its end.
    std::function<void()> earned;
    /// Posted when the advert leaves the screen by its close control.
    std::function<void()> closed;
  };

  AdOverlaySession(AdEventQueue& queue, AdOverlayHost& host) : queue_(queue), host_(host) {}

  /// Puts the advert up; `length` is the close delay, or the video's length. False when there
  /// is no engine to draw in.
  bool Start(AdOverlayKind kind, const void* ad, const AdCreative& creative, float length, Events events);
  /// Moves the advert's clock on by real seconds and builds it again if it was taken away.
  void Advance(float real_seconds);
  /// As the close control does (also before it appears); false with nothing on the screen.
  bool Close();
  /// Runs the clock to the end at once; false with nothing on the screen.
  bool FinishNow();
  /// Takes `ad` off the screen without events (it was destroyed).
  void Abort(const void* ad);

  AdOverlayKind Showing() const { return kind_; }

 private:
  void Build();
  void Finish();

  AdEventQueue& queue_;
  AdOverlayHost& host_;
  AdOverlayView view_;
  AdOverlayKind kind_ = AdOverlayKind::None;
  const void* ad_ = nullptr;
  AdCreative creative_;
  Events events_;
  float length_ = 0.0f;
  float elapsed_ = 0.0f;
  bool finished_ = false;
};

}  // namespace fm
