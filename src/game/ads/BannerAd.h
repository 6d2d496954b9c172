#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdsSdk.h"

namespace fm {

/// One banner slot: its ad unit, size and screen position, and the live banner view once made.
class BannerAd {
 public:
  enum BannerSizes { Standard_320x50 = 0, Large_320x100 = 1, MediumRectangle_300x250 = 2, Adaptive_AutoWidthHeight = 3 };
  enum BannerPositions { TopCentre = 0, TopRight, TopLeft, BottomCentre, BottomRight, BottomLeft, ScreenCentre };

  std::string BannerAdId;
  /// A BannerPositions value; kept as a number because any value must map to something.
  int Banner_Position = TopCentre;
  /// A BannerSizes value; unknown values act as the standard size.
  int BannerSize = Standard_320x50;
  std::shared_ptr<BannerView> BannerAdView;
  bool isBannerAdLoaded = false;

  BannerAd() = default;
  BannerAd(std::string id, int position, int size) : BannerAdId(std::move(id)), Banner_Position(position), BannerSize(size) {}
  /// Moving keeps the view's events pointed at the slot's new place.
  BannerAd(BannerAd&& other) noexcept;
  BannerAd& operator=(BannerAd&& other) noexcept;
  BannerAd(const BannerAd&) = delete;
  BannerAd& operator=(const BannerAd&) = delete;
  ~BannerAd();

  /// Makes the view (hidden) and asks for its first advert.
  void CreateAndLoadBannerAdView();
  /// Loads first when the last load did not succeed, then shows.
  void ShowBanner();
  void HideBanner();

  static AdSize GetBannerAdSize(int banner_size, int screen_width);
  static AdPosition GetBannerPosition(int banner_position);
  /// The screen's width in interface units, which an adaptive banner spans.
  static int ScreenWidth();

 private:
  void LoadBanner();
  /// Shared with the view's event handlers, so an event after this slot is gone does nothing.
  std::shared_ptr<BannerAd*> self_ = std::make_shared<BannerAd*>(this);
};

}  // namespace fm
