#pragma once

#include <functional>

#include "platform/ads/AdCreative.h"
#include "platform/ads/AdOverlayKind.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fm {

class Image;
class Text;

/// The full-screen advert on the screen: a dimming panel over the whole window (it takes every
/// press), the advertiser's card, and the close control ("AdClose") with its countdown.
class AdOverlayView {
 public:
  AdOverlayView() = default;
  ~AdOverlayView() { Remove(); }
  AdOverlayView(const AdOverlayView&) = delete;
  AdOverlayView& operator=(const AdOverlayView&) = delete;

  /// Replaces what was built before; `on_close` runs when the player presses the close control.
  void Build(GameObject& layer, AdOverlayKind kind, const AdCreative& creative, std::function<void()> on_close);
  /// Shows `elapsed` real seconds of `length` (the close delay, or the video); `finished` when
  /// they have run out.
  void Update(float elapsed, float length, bool finished);
  void Remove();
  /// False once an engine change or a destroy took the objects away.
  bool IsBuilt() const { return static_cast<bool>(root_); }

 private:
  AdOverlayKind kind_ = AdOverlayKind::Interstitial;
  Ref<GameObject> root_;
  Ref<GameObject> close_;
  Ref<Text> close_label_;
  Ref<GameObject> countdown_object_;
  Ref<Text> countdown_;
  Ref<Image> progress_;
  int shown_seconds_ = -1;
  int shown_finished_ = -1;
};

}  // namespace fm
