#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace fm {

/// Why an advert did not load or show.
struct AdError {
  int code = 0;
  std::string message;
};

/// What the game tells the ad network about the audience of every request.
struct RequestConfiguration {
  /// "G", "PG", "T" or "MA".
  std::string max_ad_content_rating = "G";
  bool tag_for_child_directed_treatment = false;
  bool tag_for_under_age_of_consent = false;
};

/// One ad request; the game sends them empty.
struct AdRequest {};

/// Consent handed to the three mediation adapters before the SDK starts.
struct MediationConsent {
  // First network.
  std::optional<bool> user_consent;
  std::optional<bool> do_not_sell;
  // Second network.
  std::optional<bool> ccpa_status;
  std::optional<bool> gdpr_status;
  std::string gdpr_consent_string_version;
  // Third network: metadata entries ("gdpr.consent", "privacy.consent").
  std::map<std::string, bool> metadata;
};

/// A loaded full-screen advert. Events come on the main thread.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  /// Frees the advert; its events stop.
  virtual void Destroy() = 0;

  std::function<void()> on_closed;
  std::function<void(const AdError&)> on_failed_to_show;
};

/// A loaded rewarded video: the reward is earned only by watching it to its end.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual bool CanShowAd() const = 0;
  /// `on_earned` runs once the viewer has earned the reward (before on_closed).
  virtual void Show(std::function<void()> on_earned) = 0;
  virtual void Destroy() = 0;

  std::function<void()> on_closed;
  std::function<void(const AdError&)> on_failed_to_show;
};

/// Banner sizes the SDK knows, and custom ones.
struct AdSize {
  enum class Kind { Standard, MediumRectangle, AnchoredAdaptive, Custom };
  Kind kind = Kind::Standard;
  /// Interface units; for AnchoredAdaptive the width is the full screen width.
  int width = 320;
  int height = 50;

  static AdSize Banner() { return {Kind::Standard, 320, 50}; }
  static AdSize MediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
  static AdSize Custom(int width, int height) { return {Kind::Custom, width, height}; }
  /// Full screen width, height chosen by the SDK for the orientation.
  static AdSize AnchoredAdaptive(int screen_width) { return {Kind::AnchoredAdaptive, screen_width, 50}; }
  bool operator==(const AdSize&) const = default;
};

/// Where a banner sits; the values are the SDK's position codes.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

/// A banner strip. Created hidden or shown as the SDK decides; the game hides it at once.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual bool IsShown() const = 0;
  virtual AdSize Size() const = 0;
  virtual AdPosition Position() const = 0;

  std::function<void()> on_loaded;
  std::function<void(const AdError&)> on_failed_to_load;
  std::function<void()> on_clicked;
};

/// The ads SDK as the game calls it. Every callback and event arrives on the main thread, at the
/// start of a later frame, never inside the call that caused it.
class AdsSdk {
 public:
  using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

  virtual ~AdsSdk() = default;
  virtual void SetRaiseEventsOnMainThread(bool on_main_thread) = 0;
  virtual void SetMediationConsent(const MediationConsent& consent) = 0;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual void Initialize(std::function<void()> on_complete) = 0;
  virtual void LoadInterstitial(const std::string& unit_id, const AdRequest& request, InterstitialLoaded done) = 0;
  virtual void LoadRewarded(const std::string& unit_id, const AdRequest& request, RewardedLoaded done) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unit_id, const AdSize& size,
                                                   AdPosition position) = 0;
};

/// The process-wide SDK; the app installs the simulated network until a real one exists.
class Ads {
 public:
  /// Installs `sdk` (not owned); null reverts to a stand-in that never fills.
  static void Use(AdsSdk* sdk);
  static AdsSdk& Sdk();
};

}  // namespace fm
