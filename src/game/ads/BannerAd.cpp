/*
 * Turns a slot's plain numbers into SDK size and position values, creates its view and keeps
 * adverts loading into it. The view starts hidden and its events maintain isBannerAdLoaded, which
 * ShowBanner uses to decide on a fresh load. Handlers reach the slot through a shared cell rather
 * than a direct pointer, so slots can move inside a vector.
 */
#include "game/ads/BannerAd.h"

#include <array>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiModule.h"

namespace fm {

namespace {
// By BannerPositions value: top, top-right, top-left, bottom, bottom-right, bottom-left, centre.
constexpr std::array<AdPosition, 7> kPositions = {AdPosition::Top,        AdPosition::TopRight,
                                                  AdPosition::TopLeft,    AdPosition::Bottom,
                                                  AdPosition::BottomRight, AdPosition::BottomLeft,
                                                  AdPosition::Center};
}  // namespace

BannerAd::BannerAd(BannerAd&& other) noexcept { *this = std::move(other); }

// Clears this slot's old cell first, so late events of the replaced view find no slot. It then
// takes over the other's cell, which that view's handlers already watch, and points it here.
BannerAd& BannerAd::operator=(BannerAd&& other) noexcept {
  if (this == &other) return *this;
  *self_ = nullptr;
  BannerAdId = std::move(other.BannerAdId);
  Banner_Position = other.Banner_Position;
  BannerSize = other.BannerSize;
  BannerAdView = std::move(other.BannerAdView);
  isBannerAdLoaded = other.isBannerAdLoaded;
  self_ = std::move(other.self_);
  // The moved-from slot needs a cell of its own, or its destructor would have none to clear and a
  // reuse would have none to share.
  other.self_ = std::make_shared<BannerAd*>(&other);
  *self_ = this;
  return *this;
}

BannerAd::~BannerAd() {
  // Handlers may still run if something else keeps the view alive; the null tells them that the
  // slot is gone.
  if (self_) *self_ = nullptr;
}

AdSize BannerAd::GetBannerAdSize(int banner_size, int screen_width) {
  switch (banner_size) {
    case Large_320x100: return AdSize::Custom(320, 100);
    case MediumRectangle_300x250: return AdSize::MediumRectangle();
    case Adaptive_AutoWidthHeight: return AdSize::AnchoredAdaptive(screen_width);
    default: return AdSize::Banner();
  }
}

int BannerAd::ScreenWidth() {
  // In interface units, as banner sizes are: the canvas is always as tall as the reference and
  // as wide as the window's shape makes it.
  const UiModule* ui = UiModule::Current();
  const glm::ivec2 window = ui != nullptr ? ui->WindowSize() : glm::ivec2(0);
  if (window.x <= 0 || window.y <= 0) return static_cast<int>(Canvas::kReferenceSize.x);
  // Scales the reference height by the window's shape: a 1600 by 800 window gives twice the
  // reference height. Without a usable window size the reference width is returned instead, which
  // also avoids dividing by zero.
  return static_cast<int>(std::lround(static_cast<double>(window.x) * Canvas::kReferenceSize.y / window.y));
}

AdPosition BannerAd::GetBannerPosition(int banner_position) {
  // Values outside the table become top-right rather than an out-of-range read.
  if (banner_position < 0 || banner_position > 6) return AdPosition::TopRight;
  return kPositions[static_cast<std::size_t>(banner_position)];
}

void BannerAd::CreateAndLoadBannerAdView() {
  BannerAdView = Ads::Sdk().CreateBanner(BannerAdId, GetBannerAdSize(BannerSize, ScreenWidth()),
                                         GetBannerPosition(Banner_Position));
  if (!BannerAdView) return;
  // Weak, so the handlers do not keep the cell alive after the slot has gone.
  std::weak_ptr<BannerAd*> slot = self_;
  BannerAdView->on_loaded = [slot] {
    if (auto s = slot.lock(); s && *s) (*s)->isBannerAdLoaded = true;
  };
  BannerAdView->on_failed_to_load = [slot](const AdError&) {
    if (auto s = slot.lock(); s && *s) (*s)->isBannerAdLoaded = false;
  };
  BannerAdView->on_clicked = [slot] {
    if (auto s = slot.lock(); s && *s) (*s)->LoadBanner();
  };
  BannerAdView->Hide();
  LoadBanner();
}

void BannerAd::LoadBanner() {
  // Stays false until the new request reports success.
  isBannerAdLoaded = false;
  if (BannerAdView) BannerAdView->LoadAd(AdRequest{});
}

void BannerAd::ShowBanner() {
  if (!BannerAdView) return;
  // The view is shown straight away, without waiting for this load to finish.
  if (!isBannerAdLoaded) LoadBanner();
  BannerAdView->Show();
}

void BannerAd::HideBanner() {
  if (BannerAdView) BannerAdView->Hide();
}

}  // namespace fm
