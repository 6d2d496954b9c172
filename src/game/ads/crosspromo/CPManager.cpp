/*
 * Loads the cross-promotion feed and serves its ads to the banner and full-screen placements.
 * OnCreated builds the feed address, and after a start delay the feed is downloaded, parsed and
 * filtered section by section, each usable section raising its own ready flag. For the full-screen
 * ad the manager also picks an entry and downloads its picture, while banners fetch theirs with
 * ImageOptions. Placements poll the manager instead of being called back, so after a failed load
 * they just go on waiting.
 */
#include "game/ads/crosspromo/CPManager.h"

#include <algorithm>
#include <cctype>

#include "game/ads/AdsManager.h"
#include "game/ads/crosspromo/CPBannerAd.h"
#include "game/ads/crosspromo/CPFeedFilter.h"
#include "game/ads/crosspromo/CPStoreLink.h"
#include "game/ads/crosspromo/CPWebRequest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/render/Texture.h"
#include "platform/system/ExternalLinks.h"

namespace fm {

namespace {

/// A host name, an IPv4 address or a bracketed IPv6 one, with an optional port: nothing that
/// could carry a path, credentials or a second address into the feed's address.
bool IsHostAndPort(const std::string& host) {
  // An empty string passes this test, so the caller has to deal with it first. The cast is needed
  // because isalnum is undefined for negative char values.
  return std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
}

}  // namespace

CPManager& CPManager::Instance() { return Singleton<CPManager>::Instance(); }

void CPManager::OnCreated() {
  // An instance that does not get the claim stops here, before it could clear reservations that
  // live placements hold.
  if (!Singleton<CPManager>::Claim(*this)) return;
  // A new run: no placement holds an ad yet.
  CPBannerAd::bannerIconAdsCurrentlyShowing.clear();
  CPBannerAd::bannerRectAdsCurrentlyShowing.clear();
  // Done before the early returns below, so the scheme is allowed even when no feed host is set.
  if (!StoreScheme.empty()) ExternalLinks::AllowScheme(StoreScheme);
  if (FeedHost.empty()) return;
  if (!IsHostAndPort(FeedHost)) {
    Log::Warning("cross-promotion: the feed host \"", CPStoreLink::Printable(FeedHost), "\" is not a host name");
    return;
  }
  // Reached only with an acceptable host. In the other cases the link is not built here, and
  // AutoInitializeCrossPromotion takes an empty link to mean that there is no feed to load.
  CpAdsXmlFileLink = "https://" + FeedHost + kFeedPath;
}

void CPManager::OnFirstFrame() {
  Invoke("AutoInitializeCrossPromotion", static_cast<float>(kStartDelaySeconds),
         [this] { AutoInitializeCrossPromotion(); });
}

void CPManager::AutoInitializeCrossPromotion() {
  // Tested after the delay, so adverts removed in the meantime also prevent the feed request.
  if (AdsManager::Instance().GetRemoveAdsStatus()) return;
  if (CpAdsXmlFileLink.empty()) {
    // A malformed host was already reported in OnCreated, so only the unset one is logged here.
    if (FeedHost.empty()) Log::Info("cross-promotion: no feed host is set, so no promotions in this run");
    return;
  }
  CpAdsXml = XmlDocument();
  StartRoutine(LoadCpAdsXmlCo(), "LoadCpAdsXmlCo");
}

HttpOptions CPManager::FeedOptions() const {
  HttpOptions options;
  options.https_only = true;
  options.extra_ca_file = ExtraCaFile;
  options.stall_seconds = StallTimeoutSeconds;
  options.max_response_bytes = kMaxFeedBytes;
  return options;
}

HttpOptions CPManager::ImageOptions() const {
  // Starts from the feed's options so that pictures keep the same HTTPS-only rule, certificate
  // file and stall limit.
  HttpOptions options = FeedOptions();
  options.max_response_bytes = kMaxImageBytes;
  // A whole picture at a slow but steady pace still arrives; a stalled one is cut by the stall limit.
  options.timeout_seconds = 120.0;
  return options;
}

Routine CPManager::LoadCpAdsXmlCo() {
  feed_requested_ = true;
  CPWebRequest request = CPWebRequest::Text(CpAdsXmlFileLink, FeedOptions());
  // Capturing by reference works because request lives in the routine's own frame, which lasts as
  // long as the wait.
  co_await WaitUntil{[&request] { return request.IsDone(); }};
  const HttpResult& result = request.Result();
  if (!result.Succeeded()) {
    Log::Warning("cross-promotion: the feed did not load from ", CpAdsXmlFileLink, ": ", result.error);
    co_return;
  }
  std::string error;
  if (!CpAdsXml.Parse(result.body, error)) {
    Log::Warning("cross-promotion: the feed is not XML (", error, "); no promotions in this run");
    co_return;
  }
  const XmlNode root = CpAdsXml.DocumentElement();
  if (!root.HasChildren()) {
    Log::Warning("cross-promotion: the feed is empty; no promotions in this run");
    co_return;
  }
  // A flag is assigned only after its section has been filtered, since removals shift the indexes
  // by which ads are chosen. A missing section leaves its flag untouched, and one with no usable
  // ads sets it to false.
  if (XmlNode icons = root.Child("bannericonads")) IsBannerIconAdsNodeReady = FilterAndSetupAdNode(icons);
  if (XmlNode rects = root.Child("bannerrectads")) IsBannerRectAdsNodeReady = FilterAndSetupAdNode(rects);
  if (XmlNode full = root.Child("interstitialads")) IsInterstitialAdsNodeReady = FilterAndSetupAdNode(full);
  if (IsInterstitialAdsNodeReady) LoadInterstitialAd();
}

bool CPManager::FilterAndSetupAdNode(XmlNode section) const {
  return CPFeedFilter::FilterAndSetupAdNode(section, OwnStoreIdentifier);
}

XmlNode CPManager::GetBannerIconAdsParentNode() const { return CpAdsXml.DocumentElement().Child("bannericonads"); }

XmlNode CPManager::GetBannerRectAdsParentNode() const { return CpAdsXml.DocumentElement().Child("bannerrectads"); }

// Picks a random full-screen ad and starts fetching its picture. The ready flag drops first, so a
// waiting placement cannot pair the previous picture with the new link; with no ads in the section
// it simply stays down.
void CPManager::LoadInterstitialAd() {
  IsInterstitialAdReadyToDisplay = false;
  const XmlNode section = CpAdsXml.DocumentElement().Child("interstitialads");
  const std::size_t count = section.ChildCount();
  if (count == 0) return;
  // The draw is used directly as an index, so it has to stay below count: with three ads it is 0,
  // 1 or 2.
  const int k = GetEngine().Rng().Range(0, static_cast<int>(count));
  const XmlNode ad = section.ChildAt(static_cast<std::size_t>(k));
  InterstitialAdStoreLink = ad.Child("storelink").Text();
  // A picture still on its way belongs to the ad chosen before: it must not arrive under this
  // ad's store link.
  StopRoutine("DownloadInterstitialAdImageCo");
  StartRoutine(DownloadInterstitialAdImageCo(ad.Child("imagelink").Text()), "DownloadInterstitialAdImageCo");
}

Routine CPManager::DownloadInterstitialAdImageCo(std::string address) {
  CPWebRequest request = CPWebRequest::Image(address, ImageOptions());
  co_await WaitUntil{[&request] { return request.IsDone(); }};
  const HttpResult& result = request.Result();
  if (result.Succeeded()) {
    InterstitialAdTexture.reset();
    InterstitialAdTexture = result.texture;
    // Raised only when there is a picture to show. After a failed download the flag stays down,
    // which keeps the previous texture from being offered with the new ad's link.
    if (InterstitialAdTexture) IsInterstitialAdReadyToDisplay = true;
    co_return;
  }
  Log::Warning("cross-promotion: the full-screen picture did not load from ", CPStoreLink::Printable(address), ": ",
               result.error);
}

bool CPManager::OpenStoreLink(const std::string& link) const { return CPStoreLink::Open(link, StoreScheme); }

}  // namespace fm
