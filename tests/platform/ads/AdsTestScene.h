#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/SimulatedAdsSdk.h"
#include "support/GameHarness.h"

namespace fm {

/// A headless game with the interface and a simulated network, and helpers that keep what the
/// network hands back.
class AdsTestScene : public ::testing::Test {
 protected:
  template <class Ad>
  struct Answer {
    bool done = false;
    std::shared_ptr<Ad> ad;
    std::optional<AdError> error;
    /// The frame the answer arrived in.
    std::uint64_t frame = 0;
  };

  GameHarness harness;
  SimulatedAdsSdk sdk;
  /// Events of the advert under test, in the order they came.
  std::vector<std::string> events;

  AdsTestScene() { harness.AddPresentation(); }

  std::uint64_t Frame() { return harness.GetEngine().GetTime().FrameCount(); }
  double RealTime() { return harness.GetEngine().GetTime().RealSinceStart(); }

  Answer<InterstitialAd>& LoadInterstitial(const std::string& unit = "interstitial-unit") {
    auto& answer = interstitials_.emplace_back();
    sdk.LoadInterstitial(unit, {}, [this, &answer](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
      answer = {true, std::move(ad), std::move(error), Frame()};
    });
    return answer;
  }

  Answer<RewardedAd>& LoadRewarded(const std::string& unit = "rewarded-unit") {
    auto& answer = rewardeds_.emplace_back();
    sdk.LoadRewarded(unit, {}, [this, &answer](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
      answer = {true, std::move(ad), std::move(error), Frame()};
    });
    return answer;
  }

  /// A filled interstitial whose events land in `events`.
  std::shared_ptr<InterstitialAd> FilledInterstitial() {
    auto& answer = LoadInterstitial();
    RunUntil([&] { return answer.done; });
    EXPECT_TRUE(answer.ad) << (answer.error ? answer.error->message : "no answer");
    if (!answer.ad) return nullptr;
    answer.ad->on_closed = [this] { events.push_back("closed"); };
    answer.ad->on_failed_to_show = [this](const AdError& e) { events.push_back("failed " + std::to_string(e.code)); };
    return answer.ad;
  }

  std::shared_ptr<RewardedAd> FilledRewarded() {
    auto& answer = LoadRewarded();
    RunUntil([&] { return answer.done; });
    EXPECT_TRUE(answer.ad) << (answer.error ? answer.error->message : "no answer");
    if (!answer.ad) return nullptr;
    answer.ad->on_closed = [this] { events.push_back("closed"); };
    answer.ad->on_failed_to_show = [this](const AdError& e) { events.push_back("failed " + std::to_string(e.code)); };
    return answer.ad;
  }

  std::function<void()> Earned() {
    return [this] { events.push_back("earned"); };
  }

  template <class Condition>
  void RunUntil(Condition condition, int max_frames = 600) {
    for (int i = 0; i < max_frames && !condition(); ++i) harness.RunFrames(1);
  }

  /// True when an element of that name is on the screen.
  bool Shown(const std::string& name) { return harness.Find(name) != nullptr; }

 private:
  std::deque<Answer<InterstitialAd>> interstitials_;
  std::deque<Answer<RewardedAd>> rewardeds_;
};

}  // namespace fm
