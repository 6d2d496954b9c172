#include "game/ads/BannerAd.h"

#include <array>

namespace fm {

namespace {
// Screen width of the interface canvas that adaptive banners span.
constexpr int kReferenceWidth = 1280;
// By BannerPositions value: top, top-right, top-left, bottom, bottom-right, bottom-left, centre.
constexpr std::array<AdPosition, 7> kPositions = {AdPosition::Top,        AdPosition::TopRight,
                                                  AdPosition::TopLeft,    AdPosition::Bottom,
                                                  AdPosition::BottomRight, AdPosition::BottomLeft,
                                                  AdPosition::Center};
}  // namespace

BannerAd::BannerAd(BannerAd&& other) noexcept { *this = std::move(other); }

BannerAd& BannerAd::operator=(BannerAd&& other) noexcept {
  if (this == &other) return *this;
  *self_ = nullptr;
  BannerAdId = std::move(other.BannerAdId);
  Banner_Position = other.Banner_Position;
  BannerSize = other.BannerSize;
  BannerAdView = std::move(other.BannerAdView);
  isBannerAdLoaded = other.isBannerAdLoaded;
  self_ = std::move(other.self_);
  other.self_ = std::make_shared<BannerAd*>(&other);
  *self_ = this;
  return *this;
}

BannerAd::~BannerAd() {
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

AdPosition BannerAd::GetBannerPosition(int banner_position) {
  if (banner_position < 0 || banner_position > 6) return AdPosition::TopRight;
  return kPositions[static_cast<std::size_t>(banner_position)];
}

void BannerAd::CreateAndLoadBannerAdView() {
  BannerAdView = Ads::Sdk().CreateBanner(BannerAdId, GetBannerAdSize(BannerSize, kReferenceWidth),
                                         GetBannerPosition(Banner_Position));
  if (!BannerAdView) return;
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
  isBannerAdLoaded = false;
  if (BannerAdView) BannerAdView->LoadAd(AdRequest{});
}

void BannerAd::ShowBanner() {
  if (!BannerAdView) return;
  if (!isBannerAdLoaded) LoadBanner();
  BannerAdView->Show();
}

void BannerAd::HideBanner() {
  if (BannerAdView) BannerAdView->Hide();
}

}  // namespace fm
