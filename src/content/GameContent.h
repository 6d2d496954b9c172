#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/playmode/JobEntries.h"
#include "content/scenes/tutorial/TutorialCards.h"
#include "content/vehicles/VehicleFigures.h"
#include "platform/ads/SimulatedAdsSettings.h"

namespace fm {

class CountrySource;
class Engine;

/// The game's content settings from data/content, and the scenes and templates built from them.
class GameContent {
 public:
  /// The content folder of this build (the source tree's data/content).
  static std::filesystem::path DefaultFolder();

  /// Reads game.json, ads.json, jobs.json, country.json and tutorial.json in `folder`. A missing file, bad JSON or a value of the wrong type is logged
  /// (naming the file and key) and the default is kept.
  static GameContent Load(const std::filesystem::path& folder);

  /// Registers the named layers, the scenes and the object templates with `engine`.
  void Register(Engine& engine) const;
  /// The country's location names in content order; none without a country.
  std::vector<std::string> LocationNames() const;

  /// Cash of a newly created game data file.
  int starting_cash = 500;
  /// Where analytics events are also posted (https, or http to loopback); empty keeps them local.
  std::string analytics_collector;
  /// The tractors and trailers, in template order.
  VehicleFigures vehicles;
  /// The terrain, roads and locations of country.json; worked out when first shown.
  std::shared_ptr<const CountrySource> country;
  /// The play mode's job list, one job per cargo kind in kind order (jobs.json).
  std::vector<JobEntry> jobs = DefaultJobEntries();
  /// Where the feedback mail and the store page go.
  struct Links {
    std::string support_email = "support@furrowmark.example";
    std::string store_host = "store.furrowmark.example";
    std::string package_identifier = "com.furrowmark.game";
  } links;
  /// The maker's promotions of its other games (game.json "crossPromotion").
  struct CrossPromotion {
    /// Host (and port) of the feed server, reached over https; empty: no promotions.
    std::string feed_host;
    /// Certificates (PEM) trusted besides the system's; a relative path is taken from the content folder.
    std::string extra_ca_file;
    double stall_timeout_seconds = 10.0;
    /// The store's own address scheme store links may use besides https; empty: none.
    std::string store_scheme;
  } cross_promotion;
  /// The about-us introduction of the very first run, in order; each text carries its own line
  /// breaks (game.json "aboutUs"). None: the introduction offers its button at once.
  std::vector<std::string> about_us;
  /// The tutorial's instruction cards in order (tutorial.json); none: it offers its way out at once.
  std::vector<TutorialCardText> tutorial_cards;
  /// Named object layers (name to number).
  std::map<std::string, int> layers{{"Vehicles", 12}};

  /// The ads manager's scene settings and the simulated network's behaviour.
  struct BannerSlot {
    std::string id;
    int position = 0;
    int size = 0;
  };
  struct AdsSettings {
    std::string interstitial = "sim-interstitial-normal";
    std::string interstitial_special = "sim-interstitial-special";
    std::string rewarded = "sim-rewarded-normal";
    std::string rewarded_special = "sim-rewarded-special";
    std::vector<BannerSlot> banners;
    std::string privacy_policy_link;
    int time_to_activate_offline_play_mode = 3600;
    SimulatedAdsSettings network;
  } ads;

 private:
  static void LoadAds(const std::filesystem::path& folder, AdsSettings& ads);
};

}  // namespace fm
