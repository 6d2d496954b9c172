/*
 * Checks how the simulated network answers load requests: when the answer comes, whether it is an
 * advert or an error, and what is recorded about the calls. Most tests change the settings or
 * force an outcome, ask through the scene's helpers, run frames and read the stored answers.
 * Answers arrive only as frames run, so each test has to advance the game before it looks. The
 * seed test builds its own game and network for each run instead of using the shared scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/AdErrors.h"
#include "platform/ads/AdsTestScene.h"
#include "platform/ads/SimulatedInterstitialAd.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

using Outcome = SimulatedAdsSdk::LoadOutcome;

// Adds nothing to the scene; it gives these tests a suite name of their own.
class SimulatedAdsLoad : public AdsTestScene {};

TEST_F(SimulatedAdsLoad, AnswersOnALaterFrameOnceTheLatencyHasPassedInRealTime) {
  harness.RunFrames(1);
  const double asked_at = RealTime();
  auto& answer = LoadInterstitial();
  EXPECT_FALSE(answer.done);

  // Thirty frames cover the half second checked below, so a frame lasts about 1/60 s. After 29
  // frames only about 0.483 s have passed and the answer must still be open.
  harness.RunFrames(29);
  EXPECT_FALSE(answer.done);
  harness.RunFrames(1);
  ASSERT_TRUE(answer.done);
  // The small tolerance absorbs rounding in the summed frame times.
  EXPECT_GE(RealTime() - asked_at, 0.5 - 1e-6);
  EXPECT_TRUE(answer.ad);
  EXPECT_TRUE(answer.ad->CanShowAd());
}

TEST_F(SimulatedAdsLoad, WithNoLatencyTheAnswerStillWaitsForTheNextFrameAndSoDoesAChainedLoad) {
  sdk.Settings().load_latency_seconds = 0.0f;
  // Points into the scene's deque of answers, whose elements stay in place when more are added, so
  // it remains valid after the callback returns.
  Answer<InterstitialAd>* chained = nullptr;
  sdk.LoadRewarded("first", {}, [&](std::shared_ptr<RewardedAd>, std::optional<AdError>) {
    // Asked from inside another load's answer. Even with zero latency it must wait for a frame of
    // its own, so a chain of loads advances one link per frame instead of finishing in one go.
    chained = &LoadInterstitial("second");
    EXPECT_FALSE(chained->done);
  });
  EXPECT_EQ(chained, nullptr);
  harness.RunFrames(1);
  ASSERT_NE(chained, nullptr);
  EXPECT_FALSE(chained->done);
  harness.RunFrames(1);
  EXPECT_TRUE(chained->done);
  EXPECT_EQ(chained->frame, Frame());
}

TEST_F(SimulatedAdsLoad, OutcomesFollowTheRatesAndForcedOutcomesWin) {
  struct Case {
    const char* name;
    float fill_rate;
    float error_rate;
    std::optional<Outcome> forced;
    std::optional<int> error_code;  // none: filled
  };
  const std::vector<Case> cases = {
      {"full fill", 1.0f, 0.0f, std::nullopt, std::nullopt},
      {"no fill", 0.0f, 0.0f, std::nullopt, AdErrors::kNoFill},
      {"network errors", 1.0f, 1.0f, std::nullopt, AdErrors::kNetwork},
      {"forced no fill", 1.0f, 0.0f, Outcome::NoFill, AdErrors::kNoFill},
      {"forced error", 1.0f, 0.0f, Outcome::Error, AdErrors::kNetwork},
      {"forced fill", 0.0f, 1.0f, Outcome::Fill, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk.Settings().fill_rate = c.fill_rate;
    sdk.Settings().load_error_rate = c.error_rate;
    if (c.forced) sdk.ForceNextLoad("unit", *c.forced);
    auto& interstitial = LoadInterstitial("unit");
    // Forced a second time because one forced outcome serves one load, and the rewarded load needs
    // its own.
    if (c.forced) sdk.ForceNextLoad("unit", *c.forced);
    auto& rewarded = LoadRewarded("unit");
    RunUntil([&] { return interstitial.done && rewarded.done; });
    ASSERT_TRUE(interstitial.done && rewarded.done);
    // An advert is expected exactly when the case names no error code. For "no fill" the code is
    // set, so the advert must be null and the error must carry that code.
    EXPECT_EQ(static_cast<bool>(interstitial.ad), !c.error_code);
    EXPECT_EQ(static_cast<bool>(rewarded.ad), !c.error_code);
    EXPECT_EQ(interstitial.error ? std::optional<int>(interstitial.error->code) : std::nullopt, c.error_code);
    EXPECT_EQ(rewarded.error ? std::optional<int>(rewarded.error->code) : std::nullopt, c.error_code);
  }
}

TEST_F(SimulatedAdsLoad, AForcedOutcomeAppliesToItsUnitOnceAndQueuesUp) {
  sdk.ForceNextLoad("menu", Outcome::NoFill);
  sdk.ForceNextLoad("menu", Outcome::Error);
  // Asked first, while two outcomes are waiting for "menu". It is filled all the same, so forced
  // outcomes are kept by unit and not handed to whichever load comes next.
  auto& other = LoadInterstitial("level-end");
  auto& first = LoadInterstitial("menu");
  auto& second = LoadInterstitial("menu");
  // Both forced outcomes are used up by now, so this load falls back on the rates and is filled.
  auto& third = LoadInterstitial("menu");
  RunUntil([&] { return third.done; });
  EXPECT_TRUE(other.ad);
  ASSERT_TRUE(first.error && second.error);
  EXPECT_EQ(first.error->code, AdErrors::kNoFill);
  EXPECT_EQ(second.error->code, AdErrors::kNetwork);
  EXPECT_TRUE(third.ad);
}

TEST(SimulatedAdsSeed, TheSameSeedGivesTheSameRun) {
  // Everything is built afresh inside the run, so the seed is the only thing that differs between
  // two calls.
  const auto run = [](std::uint64_t seed) {
    GameHarness game;
    SimulatedAdsSettings settings;
    settings.seed = seed;
    settings.fill_rate = 0.5f;
    SimulatedAdsSdk network(settings);
    std::vector<std::string> seen;
    for (int i = 0; i < 24; ++i) {
      network.LoadInterstitial("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
        // An unfilled load passes a null advert; the cast then gives null and the load is noted as
        // "-". A filled one is noted by its product, so the list captures both the outcome and the
        // creative picked.
        auto* simulated = dynamic_cast<SimulatedInterstitialAd*>(ad.get());
        seen.push_back(simulated ? simulated->Creative().product : "-");
      });
    }
    game.RunSeconds(1.0);
    return seen;
  };
  const std::vector<std::string> first = run(7);
  EXPECT_EQ(first.size(), 24u);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
  // Neither 0 nor 24 misses means that the run held both outcomes. Otherwise the equal lists above
  // could come from a draw that never varied.
  EXPECT_NE(std::count(first.begin(), first.end(), "-"), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), "-"), 24);
}

TEST_F(SimulatedAdsLoad, OutOfRangeSettingsAreClampedWithALogLine) {
  LogCapture log;
  sdk.Settings().fill_rate = 7.0f;
  sdk.Settings().load_latency_seconds = -3.0f;
  // Not a number fails every ordered comparison, so a plain range check would let it through; it
  // is expected to become 0 and to have its own log line.
  sdk.Settings().load_error_rate = std::numeric_limits<float>::quiet_NaN();
  auto& answer = LoadInterstitial();
  // One frame is enough because the latency of -3 counts as 0. With the fill rate cut from 7 to 1
  // and the error rate at 0, the load is certain to be filled.
  harness.RunFrames(1);
  EXPECT_TRUE(answer.done);
  EXPECT_TRUE(answer.ad);
  // The corrected values are written back into the settings, so later readers see what was really
  // used.
  EXPECT_EQ(sdk.Settings().fill_rate, 1.0f);
  EXPECT_EQ(sdk.Settings().load_latency_seconds, 0.0f);
  EXPECT_EQ(sdk.Settings().load_error_rate, 0.0f);
  EXPECT_TRUE(log.Contains("fill rate 7"));
  EXPECT_TRUE(log.Contains("load latency -3"));
  EXPECT_TRUE(log.Contains("load error rate is not a number"));
}

TEST_F(SimulatedAdsLoad, RecordsConsentConfigurationStartAndEveryRequest) {
  // Before anything is set these are empty optionals, which keeps "never set" apart from "set to
  // false".
  EXPECT_FALSE(sdk.Record().consent);
  EXPECT_FALSE(sdk.Record().events_on_main_thread);
  MediationConsent consent;
  consent.user_consent = true;
  consent.do_not_sell = false;
  consent.gdpr_consent_string_version = "2";
  consent.metadata["gdpr.consent"] = true;
  RequestConfiguration configuration;
  configuration.max_ad_content_rating = "PG";
  configuration.tag_for_child_directed_treatment = true;
  sdk.SetRaiseEventsOnMainThread(true);
  sdk.SetMediationConsent(consent);
  sdk.SetRequestConfiguration(configuration);
  bool started = false;
  sdk.Initialize([&] { started = true; });
  EXPECT_FALSE(started);
  LoadInterstitial("i");
  LoadRewarded("r");
  // The banner is not kept after this statement, yet its request must still be found in the
  // record.
  sdk.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom)->LoadAd({});
  harness.RunFrames(1);
  EXPECT_TRUE(started);

  const SimulatedAdsRecord& record = sdk.Record();
  EXPECT_EQ(record.events_on_main_thread, true);
  ASSERT_TRUE(record.consent);
  EXPECT_EQ(record.consent->user_consent, true);
  EXPECT_EQ(record.consent->do_not_sell, false);
  // Left unset in the consent above, so it has to stay empty and not turn into false.
  EXPECT_FALSE(record.consent->ccpa_status);
  EXPECT_EQ(record.consent->gdpr_consent_string_version, "2");
  EXPECT_EQ(record.consent->metadata, (std::map<std::string, bool>{{"gdpr.consent", true}}));
  ASSERT_TRUE(record.request_configuration);
  EXPECT_EQ(record.request_configuration->max_ad_content_rating, "PG");
  EXPECT_TRUE(record.request_configuration->tag_for_child_directed_treatment);
  EXPECT_FALSE(record.request_configuration->tag_for_under_age_of_consent);
  EXPECT_EQ(record.initialize_calls, 1);
  // Checked before indexing. The entries follow the order of asking across all three kinds:
  // interstitial, rewarded, banner.
  ASSERT_EQ(record.loads.size(), 3u);
  EXPECT_EQ(record.loads[0].unit_id, "i");
  EXPECT_EQ(record.loads[0].kind, SimulatedAdsRecord::Kind::Interstitial);
  EXPECT_EQ(record.loads[1].kind, SimulatedAdsRecord::Kind::Rewarded);
  EXPECT_EQ(record.loads[2].unit_id, "b");
  EXPECT_EQ(record.loads[2].kind, SimulatedAdsRecord::Kind::Banner);
}

}  // namespace
}  // namespace fm
