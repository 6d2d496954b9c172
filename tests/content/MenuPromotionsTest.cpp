#include <gtest/gtest.h>

#include "content/scenes/GamePlayScene.h"
#include "game/ads/crosspromo/CrossPromoFixture.h"
#include "game/data/GameController.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/net/Reachability.h"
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
    EXPECT_TRUE(Settle());
    GameController::IsFirstTime = false;
    game.LoadScene(kGamePlaySceneName);
    game.RunSeconds(1.1);
    EXPECT_TRUE(Settle(0.0));
    return *game.GetEngine().FindFirstOfType<GamePlayUIController>();
  }
  /// The video offers open by themselves until their watch button has been pressed once.
  void CloseOfferPopUps() {
    ASSERT_TRUE(Press("MenuCanvas/UnlockAllVehiclesPopup/Box/CloseBtn"));
    ASSERT_TRUE(Press("MenuCanvas/RemoveAdsPopup/Box/CloseBtn"));
  }
  CPBannerAd* PlacementNamed(const std::string& name) {
    GameObject* holder = game.Find(name);
    return holder != nullptr ? holder->GetComponent<CPBannerAd>() : nullptr;
  }
};

TEST_F(MenuPromotionsTest, BackFromADriveTheMenuShowsItsIconsAndTheFullScreenPromotion) {
  PromoFeed feed;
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
  server.Serve(CPManager::kFeedPath, {.status = 503});
  GamePlayUIController& menu = BackFromADrive();
  ASSERT_TRUE(menu.MainScreenPanel->ActiveInHierarchy());
  EXPECT_FALSE(menu.cpInterstitialAd->IsShowing());
  EXPECT_FALSE(menu.cpInterstitialAd->BgImage->IsEnabled());
  for (const char* name : {"MenuCanvas/MainScreenPanel/CPIconAd1", "MenuCanvas/MainScreenPanel/CPIconAd2"}) {
    SCOPED_TRACE(name);
    CPBannerAd* placement = PlacementNamed(name);
    ASSERT_NE(placement, nullptr);
    EXPECT_FALSE(placement->AdBtnObj->ActiveSelf());
  }
  // The main screen's own buttons still take presses.
  CloseOfferPopUps();
  ASSERT_TRUE(Press("GarageBtn"));
  EXPECT_TRUE(menu.TruckUpgradePanel->ActiveInHierarchy());
}

}  // namespace
}  // namespace fm
