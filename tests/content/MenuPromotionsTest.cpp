/*
 * Loads the shipped menu with promotions fetched from a local test server and checks that they
 * show, open their store link and can be closed, and that the menu still works when the feed
 * fails. A test serves its feed first and then calls BackFromADrive, which waits for the fetch
 * before it loads the menu. The offer pop-ups are closed before other menu buttons are pressed.
 * The last test looks at real pixels and is skipped where no window can be opened.
 */
#include <gtest/gtest.h>

#include "content/scenes/GamePlayScene.h"
#include "game/ads/crosspromo/CrossPromoFixture.h"
#include "game/data/GameController.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/net/Reachability.h"
#include "platform/render/ImageFile.h"
#include "support/WindowedHarness.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {
namespace {

/// The menu scene of the shipped content with its promotions fed by the loopback server.
class MenuPromotionsTest : public CrossPromoFixture {
 protected:
  MenuPromotionsTest() {
    Reachability::SetMode(Reachability::Mode::ForceOffline);  // no advert holds the menu up
    GameContent shipped = GameContent::Load(FURROWMARK_CONTENT_DIR);
    // The base fixture's promotion settings are carried over before content is replaced. Without
    // this step the shipped settings would apply, and they name no feed host.
    shipped.cross_promotion = content.cross_promotion;
    content = shipped;
    content.Register(game.GetEngine());
  }
  ~MenuPromotionsTest() override {
    Reachability::SetMode(Reachability::Mode::Detect);
    GameController::ResetCrossSceneState();
  }
  /// The run so far: the feed fetched while an earlier scene was up; now back from a drive.
  GamePlayUIController& BackFromADrive() {
    Manager();
    // The fetch is waited for here, so a test has to serve its feed before it calls this helper.
    EXPECT_TRUE(Settle());
    GameController::IsFirstTime = false;
    game.LoadScene(kGamePlaySceneName);
    game.RunSeconds(1.1);
    EXPECT_TRUE(Settle(0.0));
    return *game.GetEngine().FindFirstOfType<GamePlayUIController>();
  }
  /// The video offers open by themselves until their watch button has been pressed once.
  /// So does the time-of-day and weather choice, on an installation's first menu.
  void CloseOfferPopUps() {
    // This pop-up may be absent, while the two below must be there or the helper fails.
    if (game.Find("MenuCanvas/TimeOfDayAndWeatherPopUp/Box/CloseDayWeatherPopUp") != nullptr) {
      ASSERT_TRUE(Press("MenuCanvas/TimeOfDayAndWeatherPopUp/Box/CloseDayWeatherPopUp"));
    }
    ASSERT_TRUE(Press("MenuCanvas/UnlockAllVehiclesPopup/Box/CloseBtn"));
    ASSERT_TRUE(Press("MenuCanvas/RemoveAdsPopup/Box/CloseBtn"));
  }
  CPBannerAd* PlacementNamed(const std::string& name) {
    GameObject* holder = game.Find(name);
    // Null means either that there is no such object or that it lacks the component, so callers
    // check the result before using it.
    return holder != nullptr ? holder->GetComponent<CPBannerAd>() : nullptr;
  }
};

TEST_F(MenuPromotionsTest, BackFromADriveTheMenuShowsItsIconsAndTheFullScreenPromotion) {
  PromoFeed feed;
  // Each advert has a number of its own, so the store link of AdOf(3) at the end can only have
  // come from the rectangle.
  feed.icons = {{AdOf(0), AdOf(1), AdOf(2)}};
  feed.rects = {{AdOf(3)}};
  feed.interstitials = {{AdOf(4)}};
  ServeFeed(feed);
  GamePlayUIController& menu = BackFromADrive();
  ASSERT_TRUE(menu.MainScreenPanel->ActiveInHierarchy());
  CPInterstitialAd* full = menu.cpInterstitialAd.Get();
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(full->IsShowing());
  EXPECT_EQ(full->CountdownText->String(), "3");

  CPBannerAd* first = PlacementNamed("MenuCanvas/MainScreenPanel/CPIconAd1");
  CPBannerAd* second = PlacementNamed("MenuCanvas/MainScreenPanel/CPIconAd2");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(Shown(*first));
  EXPECT_TRUE(Shown(*second));
  // Three icons are served for two places, which leaves enough for each place to show a different
  // one.
  EXPECT_NE(first->AdStoreLink, second->AdStoreLink);

  // The screens that are closed start their placements when opened.
  game.RunSeconds(3.1);
  ASSERT_TRUE(Press("MenuCanvas/CPInterstitialAd/AdHolder/AdCloseBtn"));
  EXPECT_FALSE(full->IsShowing());
  CloseOfferPopUps();
  ASSERT_TRUE(Press("FeedbackBtn"));
  ASSERT_TRUE(Settle(0.1));
  CPBannerAd* rect = PlacementNamed("MenuCanvas/FeedbackPanel/CPRectAd");
  ASSERT_NE(rect, nullptr);
  EXPECT_TRUE(Shown(*rect));
  ASSERT_TRUE(Press("MenuCanvas/FeedbackPanel/CPRectAd/AdBtn"));
  EXPECT_EQ(ExternalLinks::Opened().back(), AdOf(3).storelink);
}

TEST_F(MenuPromotionsTest, WithoutAFeedTheMenuLooksAsItDidWithoutPromotions) {
  // The server answers but refuses the feed, so the menu has to come up without any promotion
  // data.
  server.Serve(CPManager::kFeedPath, {.status = 503});
  GamePlayUIController& menu = BackFromADrive();
  ASSERT_TRUE(menu.MainScreenPanel->ActiveInHierarchy());
  EXPECT_FALSE(menu.cpInterstitialAd->IsShowing());
  EXPECT_FALSE(menu.cpInterstitialAd->BgImage->IsEnabled());
  for (const char* name : {"MenuCanvas/MainScreenPanel/CPIconAd1", "MenuCanvas/MainScreenPanel/CPIconAd2"}) {
    SCOPED_TRACE(name);
    CPBannerAd* placement = PlacementNamed(name);
    // The placement itself stays in the scene without a feed; only its button object is switched
    // off.
    ASSERT_NE(placement, nullptr);
    EXPECT_FALSE(placement->AdBtnObj->ActiveSelf());
  }
  // The main screen's own buttons still take presses.
  CloseOfferPopUps();
  ASSERT_TRUE(Press("GarageBtn"));
  EXPECT_TRUE(menu.TruckUpgradePanel->ActiveInHierarchy());
}

// Builds an opaque picture of a single colour, four bytes a pixel, so a screenshot can be tested
// at any point well inside it without knowing how it was scaled.
std::string Solid(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> rgba;
  for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
  return PngOf(width, height, rgba);
}

TEST_F(MenuPromotionsTest, InAWindowThePicturesAreWhatThePlayerSees) {
  std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
  if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
  server.Serve("/green.png", {.body = Solid(32, 32, 0, 255, 0)});
  server.Serve("/magenta.png", {.body = Solid(64, 36, 255, 0, 255)});
  PromoFeed feed;
  feed.icons = {{{"a", server.Url("/green.png"), "https://s/a"}}};
  feed.interstitials = {{{"b", server.Url("/magenta.png"), "https://s/b"}}};
  ServeFeed(feed);
  BackFromADrive();
  game.RunFrames(2);
  const auto path = game.DataFolder() / "menu-promotions.png";
  ASSERT_TRUE(windowed->Renderer().SaveScreenshot(path.string()));
  const std::optional<RgbaImage> shot = ImageFile::Read(path.string());
  ASSERT_TRUE(shot.has_value());
  // The shift drops the alpha in the lowest byte: 0xff00ffff becomes 0xff00ff, which is magenta.
  // The point (640, 360) is the centre of a 1280 by 720 picture.
  EXPECT_EQ(shot->PixelAt(640, 360) >> 8, 0xff00ffu) << "the full-screen picture in the middle";
  // Closed after its countdown, it uncovers the main screen with the icon over the NEXT button.
  game.RunSeconds(3.1);
  ASSERT_TRUE(Press("MenuCanvas/CPInterstitialAd/AdHolder/AdCloseBtn"));
  CloseOfferPopUps();
  game.RunFrames(2);
  ASSERT_TRUE(windowed->Renderer().SaveScreenshot(path.string()));
  const std::optional<RgbaImage> closed = ImageFile::Read(path.string());
  ASSERT_TRUE(closed.has_value());
  // The point is measured from the right and bottom edges, 1280 - 24 - 55 = 1201 and 720 - 130 -
  // 55 = 535, and must be adjusted if the icon moves.
  EXPECT_EQ(closed->PixelAt(1280 - 24 - 55, 720 - 130 - 55) >> 8, 0x00ff00u) << "the icon's picture";
  EXPECT_NE(closed->PixelAt(640, 360) >> 8, 0xff00ffu);
}

}  // namespace
}  // namespace fm
