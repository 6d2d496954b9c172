#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/net/HttpOptions.h"
#include "platform/xml/XmlDocument.h"

namespace fm {

class Texture;

/// The run's cross-promotion: downloads the maker's feed of its other games once, a few seconds
/// after the start unless ads are removed, filters it, tells the placements which sections hold
/// ads, and keeps one full-screen promotion (its picture and its store link) ready.
class CPManager final : public Component {
 public:
  static constexpr const char* kFeedPath = "/cp/xmls/googlecpads.xml";
  static constexpr double kStartDelaySeconds = 3.0;
  /// A feed or a picture larger than this is dropped while it downloads.
  static constexpr std::size_t kMaxFeedBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxImageBytes = std::size_t{8} << 20;

  /// The live manager; a bare one (no feed host: it fetches nothing) when none exists.
  static CPManager& Instance();

  // Settings, set before creation.
  /// Host (and port) of the feed server; empty: no feed in this run.
  std::string FeedHost;
  /// Certificates to trust besides the system's, for the feed and its pictures.
  std::string ExtraCaFile;
  /// A download that sends nothing (or next to nothing) for this long is cut.
  double StallTimeoutSeconds = 10.0;
  /// The store's own address scheme that store links may use besides https; empty: none.
  std::string StoreScheme;
  /// The running game's own store identifier: the feed never promotes it.
  std::string OwnStoreIdentifier;

  std::string CpAdsXmlFileLink;
  XmlDocument CpAdsXml;
  bool IsBannerIconAdsNodeReady = false;
  bool IsBannerRectAdsNodeReady = false;
  bool IsInterstitialAdsNodeReady = false;
  bool IsInterstitialAdReadyToDisplay = false;
  std::shared_ptr<Texture> InterstitialAdTexture;
  std::string InterstitialAdStoreLink;

  bool BannerIconAdsNodeStatus() const { return IsBannerIconAdsNodeReady; }
  bool BannerRectAdsNodeStatus() const { return IsBannerRectAdsNodeReady; }
  XmlNode GetBannerIconAdsParentNode() const;
  XmlNode GetBannerRectAdsParentNode() const;
  /// Chooses an interstitial ad at random and downloads its picture.
  void LoadInterstitialAd();
  bool IsInterstitialAdReady() const { return IsInterstitialAdReadyToDisplay; }
  std::shared_ptr<Texture> GetInterstitialAdImage() const { return InterstitialAdTexture; }
  const std::string& GetInterstitialAdStoreLink() const { return InterstitialAdStoreLink; }

  /// Opens a store link of the feed when it may be opened (see CPStoreLink).
  bool OpenStoreLink(const std::string& link) const;
  /// How the feed and the pictures are fetched.
  HttpOptions FeedOptions() const;
  HttpOptions ImageOptions() const;
  /// Whether a request for the feed has been sent in this run.
  bool FeedRequested() const { return feed_requested_; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void AutoInitializeCrossPromotion();
  Routine LoadCpAdsXmlCo();
  Routine DownloadInterstitialAdImageCo(std::string address);
  bool FilterAndSetupAdNode(XmlNode section) const;

  bool feed_requested_ = false;
};

}  // namespace fm
