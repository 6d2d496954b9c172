#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdCreative.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fm {

class SimulatedAdsSdk;

/// A banner of the simulated network: a strip on the banner canvas, drawn while it is loaded
/// and shown. Created hidden.
class SimulatedBannerView final : public BannerView, public std::enable_shared_from_this<SimulatedBannerView> {
 public:
  SimulatedBannerView(std::shared_ptr<SimulatedAdsSdk*> network, std::string unit_id, const AdSize& size,
                      AdPosition position);
  ~SimulatedBannerView() override;
  SimulatedBannerView(const SimulatedBannerView&) = delete;
  SimulatedBannerView& operator=(const SimulatedBannerView&) = delete;

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  bool IsShown() const override { return shown_; }
  AdSize Size() const override { return size_; }
  AdPosition Position() const override { return position_; }

  const std::string& UnitId() const { return unit_id_; }
  /// Loaded, shown and drawn.
  bool IsOnScreen() const { return static_cast<bool>(strip_); }

 private:
  friend class SimulatedAdsSdk;

  /// A load answer arrived with this advert.
  void Filled(const AdCreative& creative);
  /// Puts the strip up, takes it down, or builds it again, as the state asks.
  void Refresh();
  void BuildStrip(GameObject& layer);
  void RemoveStrip();

  std::shared_ptr<SimulatedAdsSdk*> network_;
  std::string unit_id_;
  AdSize size_;
  AdPosition position_;
  std::optional<AdCreative> creative_;
  bool shown_ = false;
  bool destroyed_ = false;
  /// Moves on with Destroy, so events posted before it are dropped.
  std::uint32_t generation_ = 0;
  Ref<GameObject> strip_;
};

}  // namespace fm
