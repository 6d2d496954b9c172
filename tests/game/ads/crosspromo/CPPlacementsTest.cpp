/*
 * Checks the visible side of cross-promotion: banner placements and the full-screen ad on a
 * canvas, and the store links they open. A test that shows ads serves a feed, creates the manager
 * and then the ad objects, and settles before it looks at them. Placements of one kind share a
 * static list of the ads in use, which keeps two of them from showing the same ad; an ad must
 * leave it when its placement goes away. Press() sends a click to an object by its path, and
 * ExternalLinks records the links that were opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/ads/crosspromo/CrossPromoFixture.h"
#include "game/ads/crosspromo/CPStoreLink.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {
namespace {

using namespace std::chrono_literals;
using Type = CPBannerAd::BannerAdType;

class CPPlacementsTest : public CrossPromoFixture {
 protected:
  /// A feed whose full-screen ads are `count` made-up games, fetched and ready.
  CPInterstitialAd& ReadyInterstitial(int count = 1) {
    PromoFeed feed;
    feed.interstitials.emplace();
    for (int n = 0; n < count; ++n) feed.interstitials->push_back(AdOf(n));
    ServeFeed(feed);
    Manager();
    CPInterstitialAd& ad = Interstitial();
    // EXPECT is needed here, because the ASSERT macros only work in functions that return void.
    EXPECT_TRUE(Settle());
    return ad;
  }
};

TEST_F(CPPlacementsTest, PlacementsOfAKindShowDifferentAdsAndAnExtraOneStaysHidden) {
  struct Case {
    const char* name;
    int icon_ads;
    int rect_ads;
    int icons_shown;
  };
  const Case cases[] = {{"two ads for two icons", 2, 1, 2}, {"one ad for two icons", 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a manager or a canvas. The placements go with the canvas and must
    // give up their entries in the static lists, or the next case would find its ads taken.
    if (manager != nullptr) game.GetEngine().DestroyImmediate(manager->Owner());
    if (canvas != nullptr) game.GetEngine().DestroyImmediate(*canvas);
    game.GetEngine().FlushEndOfFrame();
    manager = nullptr;
    canvas = nullptr;
    PromoFeed feed;
    feed.icons.emplace();
    feed.rects.emplace();
    for (int n = 0; n < c.icon_ads; ++n) feed.icons->push_back(AdOf(n));
    // Rectangles take ads from 10 upwards, so their links cannot be confused with those of the
    // icons.
    for (int n = 0; n < c.rect_ads; ++n) feed.rects->push_back(AdOf(10 + n));
    ServeFeed(feed);
    Manager();
    CPBannerAd& first = Placement("Icon1", Type::Icon);
    CPBannerAd& second = Placement("Icon2", Type::Icon, 130);
    CPBannerAd& rect = Placement("Rect", Type::Rect, 260);
    ASSERT_TRUE(Settle());

    // The two are added up because it does not matter which icon gets the ad when there is only
    // one.
    EXPECT_EQ(static_cast<int>(Shown(first)) + static_cast<int>(Shown(second)), c.icons_shown);
    EXPECT_TRUE(Shown(rect)) << "a rectangle does not compete with the icons";
    EXPECT_EQ(static_cast<int>(CPBannerAd::bannerIconAdsCurrentlyShowing.size()), c.icons_shown);
    EXPECT_EQ(CPBannerAd::bannerRectAdsCurrentlyShowing.size(), 1u);
    std::set<std::string> links;
    for (CPBannerAd* shown : {&first, &second}) {
      if (!Shown(*shown)) continue;
      links.insert(shown->AdStoreLink);
      ASSERT_NE(shown->AdImage->sprite.texture, nullptr);
    }
    // The set drops duplicates, so its size matches the number of shown icons only if each has an
    // ad of its own.
    EXPECT_EQ(static_cast<int>(links.size()), c.icons_shown);
    EXPECT_EQ(rect.AdStoreLink, AdOf(10).storelink);
  }
}

TEST_F(CPPlacementsTest, AClickOpensTheStoreAndTakesThePlacementAwayForTheRestOfTheVisit) {
  PromoFeed feed;
  feed.icons = {{AdOf(0)}};
  ServeFeed(feed);
  Manager();
  CPBannerAd& icon = Placement("Icon", Type::Icon);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Shown(icon));
  ASSERT_TRUE(Press("PromoCanvas/Icon/AdBtn"));
  EXPECT_EQ(ExternalLinks::Opened(), std::vector<std::string>{AdOf(0).storelink});
  EXPECT_FALSE(icon.Owner().ActiveSelf());
  EXPECT_TRUE(CPBannerAd::bannerIconAdsCurrentlyShowing.empty()) << "its ad is free for others";
  // The screen closed and opened again.
  Canvas().Hide();
  game.RunFrames(2);
  Canvas().Show();
  ASSERT_TRUE(Settle());
  // Showing the canvas again brings back only the parent. The click switched off the placement's
  // own object, which has to stay off.
  EXPECT_FALSE(icon.Owner().ActiveInHierarchy());
  EXPECT_EQ(ExternalLinks::Opened().size(), 1u);
}

TEST_F(CPPlacementsTest, AFailedPictureFreesItsAd) {
  PromoFeed feed;
  feed.icons = {{AdOf(0, false)}};  // its picture is a 404
  ServeFeed(feed);
  Manager();
  CPBannerAd& icon = Placement("Icon", Type::Icon);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Shown(icon));
  EXPECT_FALSE(icon.AdBtnObj->ActiveSelf());
  // Without this release the ad would count as showing although nobody sees it, and would stay
  // closed to other placements.
  EXPECT_TRUE(CPBannerAd::bannerIconAdsCurrentlyShowing.empty());
}

TEST_F(CPPlacementsTest, APlacementHiddenWhileItsPictureIsOnTheWayLooksAgainWhenShown) {
  PromoFeed feed;
  feed.icons = {{AdOf(0)}};
  // Long enough that the placement is surely hidden before the answer comes, and short of the stall limit.
  server.Serve("/pictures/0.png", {.body = PromoPicture(64, 32, 0), .delay = 2000ms});
  content.cross_promotion.stall_timeout_seconds = 10.0;
  ServeFeed(feed);
  Manager();
  CPBannerAd& icon = Placement("Icon", Type::Icon);
  game.RunSeconds(CPManager::kStartDelaySeconds + 0.1);
  // The feed is the first request and the icon's picture the second, as this feed has no
  // full-screen ad to load.
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 2; }));  // the picture is on its way
  Canvas().Hide();
  game.RunFrames(2);
  EXPECT_TRUE(CPBannerAd::bannerIconAdsCurrentlyShowing.empty()) << "a placement gone keeps no ad";
  // The old download comes to its end while the placement is hidden, so the picture shown later
  // must come from a new look at the feed and not from that answer.
  ASSERT_TRUE(Settle());
  Canvas().Show();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shown(icon));
  EXPECT_EQ(CPBannerAd::bannerIconAdsCurrentlyShowing, std::vector<int>{0});
}

TEST_F(CPPlacementsTest, WithAdsRemovedThePlacementsTakeThemselvesAwayAndNothingIsFetched) {
  PromoFeed feed;
  feed.icons = {{AdOf(0)}};
  feed.interstitials = {{AdOf(1)}};
  ServeFeed(feed);
  AdsManager::Instance().RemoveAdsFromGame();
  Manager();
  // The returned reference is not kept, because the placement destroys its own object; the test
  // looks it up by path instead. The full-screen ad only becomes inactive, so its reference stays
  // usable.
  Placement("Icon", Type::Icon);
  CPInterstitialAd& full = Interstitial();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(game.Find("PromoCanvas/Icon"), nullptr);
  EXPECT_FALSE(full.Owner().ActiveSelf());
  EXPECT_FALSE(full.CanShowAd());
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(CPPlacementsTest, TheFullScreenAdClosesOnlyAfterItsCountdown) {
  CPInterstitialAd& ad = ReadyInterstitial();
  ASSERT_TRUE(ad.CanShowAd());
  EXPECT_FALSE(ad.IsShowing());
  ad.ShowAd();
  EXPECT_FALSE(ad.CanShowAd()) << "until the next picture has come";
  EXPECT_TRUE(ad.IsShowing());
  EXPECT_TRUE(ad.BgImage->IsEnabled());
  const std::string close = "PromoCanvas/CPInterstitialAd/AdHolder/AdCloseBtn";
  std::vector<std::string> counted;
  // Each pass reads the number, tries to close and lets a second go by, which gives 3, 2 and 1 at
  // 0, 1 and 2 s.
  for (int second = 0; second < 3; ++second) {
    counted.push_back(ad.CountdownText->String());
    EXPECT_TRUE(ad.CountdownText->Owner().ActiveInHierarchy());
    EXPECT_FALSE(ad.CloseIcon->ActiveSelf());
    // The press itself succeeds, as the button is there and can be hit; it is the ad that ignores
    // it while the countdown runs.
    ASSERT_TRUE(Press(close));
    EXPECT_TRUE(ad.IsShowing()) << "closed during the countdown, at " << second << " s";
    game.RunSeconds(1.0);
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1"}));
  // One more frame lets the countdown finish, so the result does not hang on rounding at exactly 3
  // s.
  game.RunFrames(1);
  EXPECT_TRUE(ad.CloseIcon->ActiveInHierarchy());
  EXPECT_FALSE(ad.CountdownText->Owner().ActiveSelf());
  ASSERT_TRUE(Press(close));
  EXPECT_FALSE(ad.IsShowing());
  EXPECT_FALSE(ad.BgImage->IsEnabled());
  EXPECT_TRUE(ExternalLinks::Opened().empty());
  // The next one is on its way.
  EXPECT_FALSE(ad.CanShowAd());
  ASSERT_TRUE(RunUntil([&] { return ad.CanShowAd(); }));
}

TEST_F(CPPlacementsTest, WithoutTheCountdownTheCloseMarkComesWithTheAd) {
  CPInterstitialAd& ad = ReadyInterstitial();
  // Set before ShowAd(), since the close mark is expected right after that call, with no frame run
  // in between.
  ad.UseCountdownToCloseAd = false;
  ad.ShowAd();
  EXPECT_TRUE(ad.CloseIcon->ActiveInHierarchy());
  EXPECT_FALSE(ad.CountdownText->Owner().ActiveInHierarchy());
  ASSERT_TRUE(Press("PromoCanvas/CPInterstitialAd/AdHolder/AdCloseBtn"));
  EXPECT_FALSE(ad.IsShowing());
}

TEST_F(CPPlacementsTest, PressingTheFullScreenAdOpensItsStoreAndBringsTheNextOne) {
  CPInterstitialAd& ad = ReadyInterstitial(2);
  // Read before the press, because the press makes the manager choose again and the getter may
  // then give another ad's link.
  const std::string link = manager->GetInterstitialAdStoreLink();
  ad.ShowAd();
  game.RunSeconds(0.5);
  ASSERT_TRUE(Press("PromoCanvas/CPInterstitialAd/AdHolder/AdImage"));
  EXPECT_EQ(ExternalLinks::Opened(), std::vector<std::string>{link});
  EXPECT_FALSE(ad.IsShowing());
  EXPECT_FALSE(manager->IsInterstitialAdReady());
  // The stopped countdown does not come back to show its mark.
  game.RunSeconds(4.0);
  // 4 s outlast the whole 3 s countdown, so one that was still running would have shown its mark
  // by now.
  EXPECT_FALSE(ad.CloseIcon->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return ad.CanShowAd(); }));
  ad.ShowAd();
  EXPECT_TRUE(ad.IsShowing());
}

TEST_F(CPPlacementsTest, StoreLinksOpenOnlyWhenHttpsOrTheStoresOwnScheme) {
  struct Case {
    std::string link;
    std::string scheme;
    bool opened;
  };
  const Case cases[] = {
      {"https://store.furrowmark.example/app?id=1", "", true},
      {"market://details?id=com.example", "market", true},
      {"market://details?id=com.example", "", false},
      {"http://store.furrowmark.example/app", "", false},
      {"javascript:alert(1)", "market", false},
      {"file:///etc/passwd", "", false},
      {"/store/apps/details?id=x", "", false},
      {"store.furrowmark.example/app", "", false},
      {"https:///etc/passwd", "", false},
      {"https://store.furrowmark.example/app\nhttps://elsewhere", "", false},
      {"https://store.furrowmark.example/a b", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    ExternalLinks::ClearOpened();
    // The extra scheme has to be allowed in ExternalLinks as well as named in the call to Open.
    if (!c.scheme.empty()) ExternalLinks::AllowScheme(c.scheme);
    LogCapture log;
    EXPECT_EQ(CPStoreLink::Open(c.link, c.scheme), c.opened);
    EXPECT_EQ(ExternalLinks::Opened().size(), c.opened ? 1u : 0u);
    // A refusal writes exactly one line and an opened link none. The line must stay whole even if
    // the refused link contains a line break.
    EXPECT_EQ(log.Lines().size(), c.opened ? 0u : 1u);
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

TEST_F(CPPlacementsTest, ABannerWithAHostileStoreLinkOpensNothingWhenPressed) {
  PromoFeed::Ad ad = AdOf(0);
  ad.storelink = "javascript:alert(document.cookie)";
  PromoFeed feed;
  feed.icons = {{ad}};
  ServeFeed(feed);
  Manager();
  CPBannerAd& icon = Placement("Icon", Type::Icon);
  ASSERT_TRUE(Settle());
  // The store link plays no part in whether the banner is shown; it is judged only when the banner
  // is pressed.
  ASSERT_TRUE(Shown(icon));
  // Capturing starts just before the press, so lines written while loading are not counted.
  LogCapture log;
  ASSERT_TRUE(Press("PromoCanvas/Icon/AdBtn"));
  EXPECT_TRUE(ExternalLinks::Opened().empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  game.RunFrames(10);
}

}  // namespace
}  // namespace fm
