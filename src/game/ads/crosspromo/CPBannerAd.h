#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Button;
class Image;

/// A clickable promotion of another of the maker's games on a menu screen: an icon or a larger
/// rectangle. Several may be on screen at once; each reserves the ad it shows so that the
/// others of its kind pick different ones. A click opens the ad's store page and takes the
/// placement away for the rest of the scene visit. A placement hidden while its picture is on
/// the way gives its reservation back and looks again when it is shown.
class CPBannerAd final : public Component {
 public:
  enum class BannerAdType { Icon = 0, Rect = 1 };

  BannerAdType bannerAdType = BannerAdType::Icon;
  /// The clickable picture; set in the scene.
  Ref<Button> MyAdBtn;
  /// The button's object, shown only while a picture is in place.
  Ref<GameObject> AdBtnObj;
  Ref<Image> AdImage;
  std::string AdStoreLink;
  bool IsAdShowing = false;
  int bannerIconAdSelectedToShow = -1;
  int bannerRectAdSelectedToShow = -1;
  /// Ads reserved by live placements, one list per kind, for the whole run.
  static inline std::vector<int> bannerIconAdsCurrentlyShowing;
  static inline std::vector<int> bannerRectAdsCurrentlyShowing;

  void OnAdClick();

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Routine CheckForBannerAdCo();
  Routine DownloadAdImageCo(std::string address);
  std::vector<int>& CurrentlyShowing() const;
  int& SelectedToShow();
  void ReleaseIndex();

  bool listening_ = false;
  bool started_ = false;
  /// An index is reserved and its picture on the way.
  bool downloading_ = false;
};

}  // namespace fm
