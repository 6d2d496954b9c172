/*
 * Gives the advert tests a headless game whose network, reachability and advert timing are under
 * their control. The simulated SDK is installed for the whole process and taken out again in the
 * destructor, before the members are destroyed. The ads manager is built on first request, so a
 * test can still change the content or the stored preferences beforehand.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/builders/AdsManagerBuilder.h"
#include "game/ads/AdsManager.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/net/Reachability.h"
#include "support/GameHarness.h"

namespace fm {

/// A headless game with the simulated network installed, online, and a configured ads manager.
class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    game.AddPresentation();
    SimulatedAdsSettings settings;
    // Tests count on these times: a load answers after 0.1 seconds, an interstitial can be closed
    // after one.
    settings.load_latency_seconds = 0.1f;
    settings.interstitial_close_delay_seconds = 1.0f;
    settings.rewarded_video_seconds = 2.0f;
    network = std::make_unique<SimulatedAdsSdk>(settings);
    Ads::Use(network.get());
    Reachability::SetMode(Reachability::Mode::ForceOnline);
    content.ads.banners = {{"banner-a", 0, 0}, {"banner-b", 6, 2}};
  }
  ~AdsFixture() override {
    Reachability::SetMode(Reachability::Mode::Detect);
    // Has to come before the members go, or the global pointer would outlive the network it names.
    Ads::Use(nullptr);
  }

  AdsManager& Manager() {
    if (manager == nullptr) {
      game.GetEngine().BeginCreationBatch();
      manager = &BuildAdsManager(game.GetEngine(), content.ads);
      game.GetEngine().EndCreationBatch();
    }
    return *manager;
  }
  /// Starts the SDK and lets every first load answer.
  AdsManager& Started() {
    Manager().InitializeAdSdk(true);
    game.RunSeconds(2.0);
    return *manager;
  }
  // Counts requests, whether or not they were filled.
  int LoadsOf(const std::string& unit) const {
    int count = 0;
    for (const auto& load : network->Record().loads) count += load.unit_id == unit ? 1 : 0;
    return count;
  }
  std::vector<std::string> ShownUnits() const {
    std::vector<std::string> units;
    for (const auto& show : network->Record().shows) units.push_back(show.unit_id);
    return units;
  }
  void Offline() { Reachability::SetMode(Reachability::Mode::ForceOffline); }
  void Online() { Reachability::SetMode(Reachability::Mode::ForceOnline); }

  GameHarness game;
  GameContent content;
  std::unique_ptr<SimulatedAdsSdk> network;
  // Owned by the engine. A test that destroys the manager must clear this before asking for a new
  // one.
  AdsManager* manager = nullptr;
};

}  // namespace fm
