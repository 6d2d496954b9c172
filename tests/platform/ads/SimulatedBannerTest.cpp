/*
 * Checks where simulated banners are drawn, when they are visible and which callbacks they raise.
 * Most tests go through `LoadedBanner`, which records callbacks as strings in the shared `events`
 * list and runs the game until the load is answered. Loading and showing are independent: a banner
 * is drawn once both have happened, in either order. `Show`, `Hide` and `Destroy` change the
 * window at once, while load and click callbacks come on later frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdErrors.h"
#include "platform/ads/AdsTestScene.h"
#include "support/AllocationCount.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

class SimulatedBanner : public AdsTestScene {
 protected:
  // Returns once the first event arrives, whether "loaded" or "failed", so callers check `events`
  // to learn which. The list must be empty on entry: a leftover entry would end the wait before
  // this banner is answered, which is why repeat callers clear it first.
  std::shared_ptr<BannerView> LoadedBanner(const AdSize& size, AdPosition position) {
    auto banner = sdk.CreateBanner("banner-unit", size, position);
    banner->on_loaded = [this] { events.push_back("loaded"); };
    banner->on_failed_to_load = [this](const AdError& e) { events.push_back("failed " + std::to_string(e.code)); };
    banner->on_clicked = [this] { events.push_back("clicked"); };
    banner->LoadAd({});
    RunUntil([this] { return !events.empty(); });
    return banner;
  }
};

TEST_F(SimulatedBanner, SizesAndPositionsMapToTheirPlaceOnTheWindow) {
  struct Case {
    const char* name;
    AdSize size;
    AdPosition position;
    UiRect expected;  // window pixels, y down
  };
  // At 1280x720 one interface unit is one pixel. A 320x50 banner is centred at x = (1280 - 320) /
  // 2 = 480 and, at the bottom, starts at y = 720 - 50 = 670. The 300x250 rectangle is centred at
  // (490, 235), and the right-hand custom banner starts at x = 1280 - 320 = 960.
  const std::vector<Case> cases = {
      {"standard at the bottom", AdSize::Banner(), AdPosition::Bottom, {{480, 670}, {800, 720}}},
      {"standard at the top", AdSize::Banner(), AdPosition::Top, {{480, 0}, {800, 50}}},
      {"rectangle in the centre", AdSize::MediumRectangle(), AdPosition::Center, {{490, 235}, {790, 485}}},
      {"custom top left", AdSize::Custom(320, 100), AdPosition::TopLeft, {{0, 0}, {320, 100}}},
      {"custom top right", AdSize::Custom(320, 100), AdPosition::TopRight, {{960, 0}, {1280, 100}}},
      {"custom bottom left", AdSize::Custom(320, 100), AdPosition::BottomLeft, {{0, 620}, {320, 720}}},
      {"custom bottom right", AdSize::Custom(320, 100), AdPosition::BottomRight, {{960, 620}, {1280, 720}}},
      {"adaptive spans the width", AdSize::AnchoredAdaptive(1280), AdPosition::Bottom, {{0, 670}, {1280, 720}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    auto banner = LoadedBanner(c.size, c.position);
    ASSERT_EQ(events, (std::vector<std::string>{"loaded"}));
    // A finished load alone draws nothing.
    EXPECT_FALSE(Shown("AdBanner"));
    banner->Show();
    const UiRect rect = harness.Ui().WindowRectOf("AdBanner");
    EXPECT_EQ(rect.min, c.expected.min);
    EXPECT_EQ(rect.max, c.expected.max);
    EXPECT_EQ(banner->Size(), c.size);
    EXPECT_EQ(banner->Position(), c.position);
    // The object name is the same in every case, so the old banner goes before the next one is
    // looked up.
    banner->Destroy();
    harness.RunFrames(1);
  }
}

TEST_F(SimulatedBanner, AnAdaptiveBannerSpansAnyWindowAndIsTallerInPortrait) {
  harness.Ui().SetWindowSize({1920, 720});
  auto wide = LoadedBanner(AdSize::AnchoredAdaptive(1920), AdPosition::Top);
  wide->Show();
  UiRect rect = harness.Ui().WindowRectOf("AdBanner");
  EXPECT_EQ(rect.min, glm::vec2(0, 0));
  EXPECT_EQ(rect.max, glm::vec2(1920, 50));
  wide->Destroy();
  events.clear();

  // 1280 pixels high: 16/9 pixels per interface unit.
  harness.Ui().SetWindowSize({720, 1280});
  // The width is given in interface units: 720 pixels / (16/9) = 405. The expected height of 90
  // units becomes 90 * 16/9 = 160 pixels, against 50 in the landscape window above.
  auto tall = LoadedBanner(AdSize::AnchoredAdaptive(405), AdPosition::Bottom);
  tall->Show();
  rect = harness.Ui().WindowRectOf("AdBanner");
  EXPECT_NEAR(rect.min.x, 0.0f, 0.01f);
  EXPECT_NEAR(rect.max.x, 720.0f, 0.01f);
  EXPECT_NEAR(rect.Height(), 90.0f * 1280.0f / 720.0f, 0.01f);
}

TEST_F(SimulatedBanner, DrawnOnlyWhileLoadedAndShownAndAPressOnItIsAClick) {
  auto banner = sdk.CreateBanner("banner-unit", AdSize::Banner(), AdPosition::Bottom);
  banner->on_loaded = [this] { events.push_back("loaded"); };
  banner->on_clicked = [this] { events.push_back("clicked"); };
  EXPECT_FALSE(banner->IsShown());
  // Showing before loading is remembered, so the banner appears by itself when the load completes.
  // One frame is too soon for that; half a second is enough.
  banner->Show();
  banner->LoadAd({});
  harness.RunFrames(1);
  EXPECT_FALSE(Shown("AdBanner"));
  EXPECT_TRUE(events.empty());
  harness.RunSeconds(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
  ASSERT_TRUE(Shown("AdBanner"));
  EXPECT_EQ(harness.Ui().ReadText("AdBannerBadgeLabel"), "Ad");
  EXPECT_FALSE(harness.Ui().ReadText("AdBannerName").empty());
  ASSERT_EQ(sdk.BannersOnScreen().size(), 1u);
  EXPECT_EQ(sdk.BannersOnScreen()[0].unit_id, "banner-unit");

  ASSERT_TRUE(harness.Press("AdBanner"));
  // The press is accepted at once, but the count is still 1 because "clicked" waits for the next
  // frame.
  EXPECT_EQ(events.size(), 1u);
  harness.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "clicked"}));

  banner->Hide();
  EXPECT_FALSE(banner->IsShown());
  EXPECT_FALSE(Shown("AdBanner"));
  EXPECT_TRUE(sdk.BannersOnScreen().empty());
  // Hiding keeps the loaded advert, so it returns without another `LoadAd`. After `Destroy`, by
  // contrast, `Show` has no effect.
  banner->Show();
  EXPECT_TRUE(Shown("AdBanner"));
  banner->Destroy();
  EXPECT_FALSE(Shown("AdBanner"));
  banner->Show();
  EXPECT_FALSE(Shown("AdBanner"));
}

TEST_F(SimulatedBanner, LoadsFailPerTheBannerFillRateAndForcedOutcomes) {
  sdk.Settings().banner_fill_rate = 0.0f;
  auto unfilled = LoadedBanner(AdSize::Banner(), AdPosition::Bottom);
  EXPECT_EQ(events, (std::vector<std::string>{"failed " + std::to_string(AdErrors::kNoFill)}));
  unfilled->Show();
  EXPECT_FALSE(Shown("AdBanner"));

  events.clear();
  // The fill rate is still 0 here, yet the result is a network error and not a missing fill, so a
  // forced outcome takes precedence over the rate.
  sdk.ForceNextLoad("banner-unit", SimulatedAdsSdk::LoadOutcome::Error);
  LoadedBanner(AdSize::Banner(), AdPosition::Top);
  EXPECT_EQ(events, (std::vector<std::string>{"failed " + std::to_string(AdErrors::kNetwork)}));

  events.clear();
  sdk.Settings().banner_fill_rate = 1.0f;
  // Banners have their own rate; a zero in the general one must not stop them from loading.
  sdk.Settings().fill_rate = 0.0f;
  LoadedBanner(AdSize::Banner(), AdPosition::Top);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
}

TEST_F(SimulatedBanner, ADestroyedBannerHearsNothingMore) {
  auto banner = sdk.CreateBanner("banner-unit", AdSize::Banner(), AdPosition::Bottom);
  banner->on_loaded = [this] { events.push_back("loaded"); };
  banner->LoadAd({});
  // The load is still unanswered at this point. The second that follows is ample time for an
  // answer, so the empty list shows that it was dropped.
  banner->Destroy();
  harness.RunSeconds(1.0);
  EXPECT_TRUE(events.empty());
}

TEST_F(SimulatedBanner, ASizeThatCannotBeDrawnBecomesTheStandardBannerWithALogLine) {
  LogCapture log;
  auto banner = sdk.CreateBanner("banner-unit", AdSize::Custom(0, -5), AdPosition::Bottom);
  // The replacement happens on creation, before any load, and the log line quotes the rejected
  // size as width x height.
  EXPECT_EQ(banner->Size(), AdSize::Banner());
  EXPECT_TRUE(log.Contains("0x-5"));
}

TEST_F(SimulatedBanner, ABannerOnScreenLeavesIdleFramesWithoutAllocations) {
  // Takes the 30-frame allocation count without a banner as the baseline; the same span with a
  // banner visible must match it exactly.
  harness.RunFrames(3);
  const std::size_t quiet_before = AllocationCount();
  harness.RunFrames(30);
  const std::size_t quiet = AllocationCount() - quiet_before;

  auto banner = LoadedBanner(AdSize::Banner(), AdPosition::Bottom);
  banner->Show();
  harness.RunFrames(3);
  const std::size_t before = AllocationCount();
  harness.RunFrames(30);
  EXPECT_EQ(AllocationCount() - before, quiet);
  EXPECT_TRUE(Shown("AdBanner"));
}

}  // namespace
}  // namespace fm
