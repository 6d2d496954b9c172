/*
 * Fills one banner placement with a randomly chosen ad from the cross-promotion feed.
 * CheckForBannerAdCo waits for the manager's section, reserves a free index in the static list for
 * its kind, and starts DownloadAdImageCo, which shows the button once the picture has arrived. The
 * reservation is given back when the download fails or the placement is disabled, so that other
 * placements can use the ad.
 */
#include "game/ads/crosspromo/CPBannerAd.h"

#include <algorithm>

#include "game/ads/AdsManager.h"
#include "game/ads/crosspromo/CPManager.h"
#include "game/ads/crosspromo/CPStoreLink.h"
#include "game/ads/crosspromo/CPWebRequest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Shown.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace fm {

void CPBannerAd::DeclareSceneReferences(SceneReferenceList& list) const { list.Require("MyAdBtn", MyAdBtn); }

void CPBannerAd::OnFirstFrame() {
  Button* button = MyAdBtn.Get();
  Image* image = button != nullptr ? button->Owner().GetComponent<Image>() : nullptr;
  // Without a button and its image nothing is started, and started_ stays false, so OnEnabled does
  // nothing either.
  if (image == nullptr) return;
  AdImage = image;
  AdBtnObj = &button->Owner();
  AdBtnObj->Hide();
  if (AdsManager::Instance().GetRemoveAdsStatus()) {
    GetEngine().Destroy(*AdBtnObj.Get());
    GetEngine().Destroy(Owner());
    return;
  }
  // Until this is set OnEnabled starts no search, so being enabled before the first frame does not
  // lead to two searches at once.
  started_ = true;
  StartRoutine(CheckForBannerAdCo(), "CheckForBannerAdCo");
}

void CPBannerAd::OnEnabled() {
  // Going inactive ended the routines: a placement that showed nothing yet looks again.
  if (started_ && !IsAdShowing) StartRoutine(CheckForBannerAdCo(), "CheckForBannerAdCo");
}

std::vector<int>& CPBannerAd::CurrentlyShowing() const {
  return bannerAdType == BannerAdType::Icon ? bannerIconAdsCurrentlyShowing : bannerRectAdsCurrentlyShowing;
}

int& CPBannerAd::SelectedToShow() {
  return bannerAdType == BannerAdType::Icon ? bannerIconAdSelectedToShow : bannerRectAdSelectedToShow;
}

Routine CPBannerAd::CheckForBannerAdCo() {
  const bool icon = bannerAdType == BannerAdType::Icon;
  co_await WaitUntil{[icon] {
    CPManager& manager = CPManager::Instance();
    return icon ? manager.BannerIconAdsNodeStatus() : manager.BannerRectAdsNodeStatus();
  }};
  CPManager& manager = CPManager::Instance();
  const XmlNode section = icon ? manager.GetBannerIconAdsParentNode() : manager.GetBannerRectAdsParentNode();
  std::vector<int>& reserved = CurrentlyShowing();
  std::vector<int> free;
  const int count = static_cast<int>(section.ChildCount());
  // Collects the indexes that no other placement holds: with four ads and 1 reserved, free is {0,
  // 2, 3}, and a draw of 1 picks ad 2.
  for (int i = 0; i < count; ++i) {
    if (std::find(reserved.begin(), reserved.end(), i) == reserved.end()) free.push_back(i);
  }
  if (free.empty()) co_return;
  const int chosen = free[static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(free.size())))];
  SelectedToShow() = chosen;
  // Reserved before the download rather than after it, so that a placement searching in the
  // meantime cannot pick the same ad.
  reserved.push_back(chosen);
  downloading_ = true;
  const XmlNode ad = section.ChildAt(static_cast<std::size_t>(chosen));
  AdStoreLink = ad.Child("storelink").Text();
  StartRoutine(DownloadAdImageCo(ad.Child("imagelink").Text()), "DownloadAdImageCo");
}

// The address is taken by value because the routine outlives the caller's temporary string.
Routine CPBannerAd::DownloadAdImageCo(std::string address) {
  CPWebRequest request = CPWebRequest::Image(address, CPManager::Instance().ImageOptions());
  co_await WaitUntil{[&request] { return request.IsDone(); }};
  const HttpResult& result = request.Result();
  downloading_ = false;
  if (!result.Succeeded()) {
    Log::Warning("cross-promotion: a banner picture did not load from ", CPStoreLink::Printable(address), ": ",
                 result.error);
    ReleaseIndex();
    co_return;
  }
  Image* image = AdImage.Get();
  if (result.texture == nullptr || image == nullptr) co_return;
  image->SetTexture(result.texture);
  // The placement may download again after being hidden; listening_ keeps one listener on the
  // button, so that a click does not open the store twice.
  if (Button* button = MyAdBtn.Get(); button != nullptr && !listening_) {
    Ref<CPBannerAd> self(this);
    button->AddClickListener([self] {
      if (CPBannerAd* banner = self.Get()) banner->OnAdClick();
    });
    listening_ = true;
  }
  SetShown(AdBtnObj, true);
  IsAdShowing = true;
}

void CPBannerAd::OnAdClick() {
  CPManager::Instance().OpenStoreLink(AdStoreLink);
  SetShown(AdBtnObj, false);
  // IsAdShowing stays true, which stops OnEnabled from searching again.
  Owner().SetActive(false);
}

void CPBannerAd::OnDisabled() {
  // The download ends with the routines; its reservation must not outlive it.
  if (IsAdShowing || downloading_) ReleaseIndex();
  downloading_ = false;
}

// Removes the index by value. One that is not in the list, such as the initial -1, changes
// nothing.
void CPBannerAd::ReleaseIndex() {
  std::vector<int>& reserved = CurrentlyShowing();
  const auto it = std::find(reserved.begin(), reserved.end(), SelectedToShow());
  if (it != reserved.end()) reserved.erase(it);
}

}  // namespace fm
