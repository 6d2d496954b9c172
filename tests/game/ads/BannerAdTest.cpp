/*
 * Checks how a banner turns number codes into SDK sizes and positions, and how a banner goes
 * through load, show, click and hide on the fixture's simulated network. The mapping test calls
 * static functions and needs no fixture. Where a load result matters, the test asks for the load,
 * runs game time so the answer can arrive, and then reads the banner's loaded flag or the
 * network's list of banners on screen.
 */
#include "game/ads/BannerAd.h"

#include <gtest/gtest.h>

#include "game/ads/AdsFixture.h"

namespace fm {
namespace {

TEST(BannerAdMapping, SizesAndPositionsFollowTheirTables) {
  EXPECT_EQ(BannerAd::GetBannerAdSize(0, 1280), AdSize::Banner());
  EXPECT_EQ(BannerAd::GetBannerAdSize(1, 1280), AdSize::Custom(320, 100));
  EXPECT_EQ(BannerAd::GetBannerAdSize(1, 1280).kind, AdSize::Kind::Custom);
  EXPECT_EQ(BannerAd::GetBannerAdSize(2, 1280), AdSize::MediumRectangle());
  EXPECT_EQ(BannerAd::GetBannerAdSize(3, 1280), AdSize::AnchoredAdaptive(1280));
  // 9 and -1 belong to no size, and both give the standard banner.
  EXPECT_EQ(BannerAd::GetBannerAdSize(9, 1280), AdSize::Banner());
  EXPECT_EQ(BannerAd::GetBannerAdSize(-1, 1280), AdSize::Banner());

  // The index is the game's position value, the entry the SDK's code. 1 becomes 3 and 3 becomes 1,
  // while 7 and 8 give 3 as well.
  const int codes[] = {0, 3, 2, 1, 5, 4, 6, 3, 3};
  for (int value = 0; value < 9; ++value) {
    EXPECT_EQ(static_cast<int>(BannerAd::GetBannerPosition(value)), codes[value]) << value;
  }
}

class BannerAdTest : public AdsFixture {};

TEST_F(BannerAdTest, ShowAfterAFailedLoadLoadsAndShowsAndAClickAsksForANewAd) {
  network->ForceNextLoad("slot", SimulatedAdsSdk::LoadOutcome::NoFill);
  BannerAd banner("slot", BannerAd::ScreenCentre, BannerAd::MediumRectangle_300x250);
  banner.CreateAndLoadBannerAdView();
  game.RunSeconds(0.5);
  EXPECT_FALSE(banner.isBannerAdLoaded);
  EXPECT_TRUE(network->BannersOnScreen().empty());

  banner.ShowBanner();
  // The failed load counts as the first, so a total of 2 means ShowBanner asked again itself.
  EXPECT_EQ(LoadsOf("slot"), 2) << "a new load in the same call";
  game.RunSeconds(0.5);
  EXPECT_TRUE(banner.isBannerAdLoaded);
  ASSERT_EQ(network->BannersOnScreen().size(), 1u);
  EXPECT_EQ(network->BannersOnScreen()[0].position, AdPosition::Center);

  banner.BannerAdView->on_clicked();
  EXPECT_EQ(LoadsOf("slot"), 3);
  EXPECT_FALSE(banner.isBannerAdLoaded);
  banner.HideBanner();
  EXPECT_TRUE(network->BannersOnScreen().empty());
}

TEST_F(BannerAdTest, AnAdaptiveBannerSpansTheScreenItIsMadeOn) {
  // The interface is 720 units tall and as wide as the window's shape makes it.
  const struct {
    glm::ivec2 window;
    // The width is 720 * window width / window height: 2400x1080 gives 720 * 2400 / 1080 = 1600,
    // and 1080x2400 gives 324.
    int width;
  } cases[] = {{{1280, 720}, 1280}, {{2400, 1080}, 1600}, {{1920, 1080}, 1280}, {{1080, 2400}, 324}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
    game.Ui().SetWindowSize(c.window);
    BannerAd banner("wide", BannerAd::BottomCentre, BannerAd::Adaptive_AutoWidthHeight);
    banner.CreateAndLoadBannerAdView();
    ASSERT_NE(banner.BannerAdView, nullptr);
    EXPECT_EQ(banner.BannerAdView->Size(), AdSize::AnchoredAdaptive(c.width));
  }
}

TEST_F(BannerAdTest, EventsFollowASlotThatMoved) {
  std::vector<BannerAd> slots;
  // The load is still pending when the vector moves its elements, so the result has to reach the
  // banner at its new address.
  slots.emplace_back("a", 0, 0);
  slots.front().CreateAndLoadBannerAdView();
  for (int i = 0; i < 10; ++i) slots.emplace_back("more", 0, 0);  // reallocates
  game.RunSeconds(0.5);
  EXPECT_TRUE(slots.front().isBannerAdLoaded);
}

}  // namespace
}  // namespace fm
