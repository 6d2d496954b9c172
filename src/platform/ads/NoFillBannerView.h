#pragma once

#include <cstdint>
#include <memory>

#include "platform/ads/AdsSdk.h"

namespace fm {

/// The stand-in's banner: it keeps the shown flag the game sets and never fills.
class NoFillBannerView final : public BannerView, public std::enable_shared_from_this<NoFillBannerView> {
 public:
  NoFillBannerView(const AdSize& size, AdPosition position) : size_(size), position_(position) {}

  /// Fails with "no fill" on the next frame.
  void LoadAd(const AdRequest& request) override;
  void Show() override { shown_ = true; }
  void Hide() override { shown_ = false; }
  void Destroy() override;
  bool IsShown() const override { return shown_; }
  AdSize Size() const override { return size_; }
  AdPosition Position() const override { return position_; }

 private:
  AdSize size_;
  AdPosition position_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace fm
