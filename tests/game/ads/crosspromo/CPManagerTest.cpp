/*
 * Runs the cross-promotion manager against a loopback server and follows the whole path: start
 * delay, feed request, filtering of the sections, choice of a full-screen ad and loading of its
 * picture. A test sets up the feed and the configuration first, then creates the manager with
 * Manager() and lets the work finish with Settle(). The server's request and connection counts
 * show what was really sent. Captured log lines show that a failure is reported once and not
 * repeated.
 */
#include "game/ads/crosspromo/CPManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/render/Texture.h"
#include "game/ads/crosspromo/CrossPromoFixture.h"

namespace fm {
namespace {

using namespace std::chrono_literals;

class CPManagerTest : public CrossPromoFixture {
 protected:
  // Only lines that mention cross-promotion count, so other output cannot upset the tests that
  // expect exactly one.
  static int LinesAbout(const LogCapture& log) {
    int count = 0;
    for (const std::string& line : log.Lines()) count += line.find("cross-promotion") != std::string::npos ? 1 : 0;
    return count;
  }
  /// Destroys the manager, as a new run would start without one.
  void NewRun() {
    // The pointer has to be cleared after the destruction, since it would dangle and the null
    // check here relies on it in the next call.
    if (manager != nullptr) game.GetEngine().DestroyImmediate(manager->Owner());
    game.GetEngine().FlushEndOfFrame();
    manager = nullptr;
  }
};

TEST_F(CPManagerTest, TheFeedIsFetchedOnceThreeSecondsAfterTheStartAndPreparesTheFullScreenAd) {
  PromoFeed feed;
  feed.icons = {{AdOf(0), AdOf(1)}};
  feed.interstitials = {{AdOf(2)}};
  ServeFeed(feed);
  CPManager& cp = Manager();
  // 2.9 s ends just short of the 3 s delay, so nothing may have been sent yet.
  game.RunSeconds(2.9);
  EXPECT_EQ(server.RequestCount(), 0u);
  ASSERT_TRUE(Settle());

  const auto requests = server.Requests();
  // The feed must come first, as it holds the picture's address; the second request is the picture
  // of the only full-screen ad. The pictures of the two icon ads are not fetched, since no
  // placement asks for them, so the count is still 2 at the end.
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/cp/xmls/googlecpads.xml");
  EXPECT_EQ(cp.CpAdsXmlFileLink, "https://" + server.HostAndPort() + "/cp/xmls/googlecpads.xml");
  EXPECT_TRUE(cp.BannerIconAdsNodeStatus());
  EXPECT_FALSE(cp.BannerRectAdsNodeStatus());
  EXPECT_TRUE(cp.IsInterstitialAdsNodeReady);
  ASSERT_TRUE(cp.IsInterstitialAdReady());
  ASSERT_NE(cp.GetInterstitialAdImage(), nullptr);
  // The picture of AdOf(n) is 64 + n pixels wide, so the width tells whose picture arrived: 66
  // means ad 2.
  EXPECT_EQ(cp.GetInterstitialAdImage()->Width(), 64 + 2);
  EXPECT_EQ(cp.GetInterstitialAdStoreLink(), AdOf(2).storelink);
  EXPECT_EQ(cp.GetBannerIconAdsParentNode().ChildCount(), 2u);

  // Never again in this run.
  game.RunSeconds(30.0);
  EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(CPManagerTest, EachSectionIsReadyOnlyWithAUsableAd) {
  const std::string ad = "<ad><identifier>x</identifier><imagelink>" + AdOf(0).imagelink +
                         "</imagelink><storelink>https://s/x</storelink></ad>";
  // Differs from the ad above only in its identifier, the game's own, so the filter drops it and
  // the section ends up without a usable ad.
  const std::string self = "<ad><identifier>com.furrowmark.game</identifier><imagelink>" + AdOf(0).imagelink +
                           "</imagelink><storelink>https://s/x</storelink></ad>";
  struct Case {
    const char* name;
    std::string xml;
    bool icon, rect, interstitial;
  };
  // Sections are looked for directly below the document element, and only the first of each name
  // is used. With an empty bannericonads followed by a filled one, the icons are therefore not
  // ready.
  const Case cases[] = {
      {"all three", "<c><bannericonads>" + ad + "</bannericonads><bannerrectads>" + ad +
                        "</bannerrectads><interstitialads>" + ad + "</interstitialads></c>",
       true, true, true},
      {"sections missing", "<c><bannerrectads>" + ad + "</bannerrectads></c>", false, true, false},
      {"sections empty", "<c><bannericonads/><bannerrectads></bannerrectads><interstitialads>" + ad +
                             "</interstitialads></c>",
       false, false, true},
      {"only the game itself to show full-screen", "<c><interstitialads>" + self + "</interstitialads></c>", false,
       false, false},
      {"sections nested one level too deep", "<c><x><bannericonads>" + ad + "</bannericonads></x></c>", false, false,
       false},
      {"the first section of a name counts", "<c><bannericonads/><bannericonads>" + ad + "</bannericonads></c>",
       false, false, false},
      {"an empty document element", "<c/>", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    ServeFeed(c.xml);
    CPManager& cp = Manager();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(cp.BannerIconAdsNodeStatus(), c.icon);
    EXPECT_EQ(cp.BannerRectAdsNodeStatus(), c.rect);
    EXPECT_EQ(cp.IsInterstitialAdsNodeReady, c.interstitial);
    // The node flag speaks of the feed, this one of the downloaded picture. They agree here
    // because the picture is served and Settle() has waited for it.
    EXPECT_EQ(cp.IsInterstitialAdReady(), c.interstitial);
  }
}

TEST_F(CPManagerTest, WithAdsRemovedAtTheStartNoRequestIsSentInThisRunEvenIfAdsReturn) {
  PromoFeed feed;
  feed.icons = {{AdOf(0)}};
  ServeFeed(feed);
  AdsManager::Instance().RemoveAdsFromGame();
  CPManager& cp = Manager();
  // The start delay runs out while ads are removed, and that uses up the one chance to fetch. Ads
  // returning afterwards, with 10 more seconds to run, must not bring it back.
  game.RunSeconds(3.1);
  AdsManager::Instance().ResetRemoveAds();
  game.RunSeconds(10.0);
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_FALSE(cp.FeedRequested());
  EXPECT_FALSE(cp.BannerIconAdsNodeStatus());
}

TEST_F(CPManagerTest, WithoutAHostNothingIsFetchedAndOneLineSaysSo) {
  content.cross_promotion.feed_host = "";
  LogCapture log;
  CPManager& cp = Manager();
  game.RunSeconds(10.0);
  EXPECT_EQ(LinesAbout(log), 1);
  EXPECT_FALSE(cp.FeedRequested());
  // Connections are counted here and not requests, because a connection that broke off early would
  // not show up among the requests.
  EXPECT_EQ(server.ConnectionsAccepted(), 0u);
}

TEST_F(CPManagerTest, AFeedHostThatIsNoHostFetchesNothingAndSaysSo) {
  // Each text would give a joined URL another meaning or make it invalid: a path with a query, a
  // user part, a space before the port, a line break. All of them carry the running server's port,
  // so a check that let one through could show up as an accepted connection.
  for (const std::string& host : {server.HostAndPort() + "/elsewhere?", "user@" + server.HostAndPort(),
                                  "127.0.0.1 :" + std::to_string(server.Port()), server.HostAndPort() + "\n"}) {
    SCOPED_TRACE(host);
    NewRun();
    content.cross_promotion.feed_host = host;
    LogCapture log;
    CPManager& cp = Manager();
    game.RunSeconds(5.0);
    EXPECT_EQ(LinesAbout(log), 1);
    EXPECT_FALSE(cp.FeedRequested());
    // The refused host may be quoted in the message, and its line break must not split the log
    // line.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  EXPECT_EQ(server.ConnectionsAccepted(), 0u);
}

TEST_F(CPManagerTest, EveryFullScreenAdCanBeChosenAndItsPictureMatchesItsLink) {
  PromoFeed feed;
  feed.interstitials = {{AdOf(0), AdOf(1), AdOf(2)}};
  ServeFeed(feed);
  CPManager& cp = Manager();
  ASSERT_TRUE(Settle());
  std::map<std::string, int> width_of;
  // Maps each store link to the width of its own picture, so a picture paired with another ad's
  // link is noticed.
  for (int n = 0; n < 3; ++n) width_of[AdOf(n).storelink] = 64 + n;
  std::set<std::string> chosen;
  // Draws until all three ads have been seen, at most 40 times. If the draws are independent and
  // equally likely, a given ad is missed by all 40 with a chance of (2/3)^40, less than one in ten
  // million.
  for (int draw = 0; draw < 40 && chosen.size() < 3; ++draw) {
    ASSERT_TRUE(cp.IsInterstitialAdReady());
    chosen.insert(cp.GetInterstitialAdStoreLink());
    EXPECT_EQ(cp.GetInterstitialAdImage()->Width(), width_of[cp.GetInterstitialAdStoreLink()]);
    cp.LoadInterstitialAd();
    EXPECT_FALSE(cp.IsInterstitialAdReady()) << "not ready until the next picture has arrived";
    ASSERT_TRUE(RunUntil([&] { return cp.IsInterstitialAdReady(); }));
  }
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(CPManagerTest, APictureStillOnItsWayWhenTheNextAdIsChosenNeverShowsUnderTheNextLink) {
  // 300 pixels wide, so it cannot be mistaken for the quick ad's picture of 64 + 1 = 65.
  server.Serve("/slow.png", {.body = PromoPicture(300, 20, 1), .delay = 400ms});
  PromoFeed::Ad slow = AdOf(0);
  slow.imagelink = server.Url("/slow.png");
  slow.storelink = "https://store.furrowmark.example/slow";
  const PromoFeed::Ad fast = AdOf(1);
  PromoFeed feed;
  feed.interstitials = {{fast}};
  ServeFeed(feed);
  CPManager& cp = Manager();
  ASSERT_TRUE(Settle());

  // Two choices in a row: the slow picture first, then the quick one.
  std::string error;
  PromoFeed only_slow;
  only_slow.interstitials = {{slow}};
  // The feed is not fetched a second time, so the test replaces the parsed document itself. With a
  // single ad in it, the next choice is certain.
  ASSERT_TRUE(cp.CpAdsXml.Parse(only_slow.Xml(), error));
  cp.LoadInterstitialAd();
  // The feed and the first picture made two requests. The third is the slow picture, so its
  // download has truly begun before the next ad is chosen.
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 3; }));
  ASSERT_TRUE(cp.CpAdsXml.Parse(feed.Xml(), error));
  cp.LoadInterstitialAd();
  ASSERT_TRUE(RunUntil([&] { return cp.IsInterstitialAdReady(); }));
  // Long enough for the slow answer to have come.
  const auto until = std::chrono::steady_clock::now() + 700ms;
  // The wait follows the real clock and not game time, because the server's 400 ms delay does too;
  // 700 ms outlasts it.
  ASSERT_TRUE(RunUntil([&] { return std::chrono::steady_clock::now() > until; }));
  EXPECT_EQ(cp.GetInterstitialAdStoreLink(), fast.storelink);
  EXPECT_EQ(cp.GetInterstitialAdImage()->Width(), 64 + 1);
}

/// A PNG whose header claims `side` x `side` pixels; its data is that of a 1x1 picture.
std::string PngClaiming(int side) {
  std::string png = PngOf(1, 1, {1, 2, 3, 255});
  for (int i = 0; i < 2; ++i) {
    // In a PNG the width starts at byte 16 and the height at byte 20, each as four bytes with the
    // highest first. A side of 4097 is written as 0, 0, 16, 1.
    const auto at = static_cast<std::size_t>(16 + 4 * i);
    png[at] = static_cast<char>((side >> 24) & 0xff);
    png[at + 1] = static_cast<char>((side >> 16) & 0xff);
    png[at + 2] = static_cast<char>((side >> 8) & 0xff);
    png[at + 3] = static_cast<char>(side & 0xff);
  }
  return png;
}

TEST_F(CPManagerTest, AHostileOrBrokenServerLeavesNothingShownWithOneLineAndTheGameRunningOn) {
  // A second server, made without a certificate, offers a good feed. If the redirect to it were
  // followed, the fetch would succeed and its request count would no longer be 0.
  LoopbackHttpServer plain;
  PromoFeed good;
  good.interstitials = {{AdOf(0)}};
  plain.Serve(CPManager::kFeedPath, {.body = good.Xml()});
  // Builds a feed that is in order apart from its picture's address, so a failure in these cases
  // comes from the picture and not from the feed.
  const auto feed_with_picture = [&](const std::string& path) {
    PromoFeed feed;
    PromoFeed::Ad ad = AdOf(0);
    ad.imagelink = server.Url(path);
    feed.interstitials = {{ad}};
    return feed.Xml();
  };
  using Response = LoopbackHttpServer::Response;
  struct Case {
    const char* name;
    Response feed;
    std::string picture_path;
    Response picture;
  };
  const std::string huge(50u << 20, 'x');
  // The cases run from the feed's content, size and speed over redirects and status to the
  // picture. The 500 answer carries a good feed, so the status alone has to reject it. The
  // oversized picture is a valid small one followed by 9 MiB of zeros, so its length has to reject
  // it, not its header.
  const Case cases[] = {
      {"malformed XML", {.body = "<cpads><interstitialads><ad><identifier>"}, "", {}},
      {"a 50 MB feed", {.body = "<cpads>" + huge + "</cpads>"}, "", {}},
      {"a 50 MB feed of unknown length", {.body = "<cpads>" + huge + "</cpads>", .without_length = true}, "", {}},
      {"a server sending one byte a second", {.body = good.Xml(), .byte_interval = 1000ms}, "", {}},
      {"a redirect to http", {.status = 302, .headers = {{"Location", plain.Url(CPManager::kFeedPath)}}}, "", {}},
      {"a redirect to a file", {.status = 302, .headers = {{"Location", "file:///etc/hostname"}}}, "", {}},
      {"a server error", {.status = 500, .body = good.Xml()}, "", {}},
      {"a picture that is no picture", {.body = feed_with_picture("/p.png")}, "/p.png", {.body = "<html>hi</html>"}},
      {"a picture claiming 100000 x 100000 pixels", {.body = feed_with_picture("/p.png")}, "/p.png",
       {.body = PngClaiming(100000)}},
      {"a picture of 4097 pixels a side", {.body = feed_with_picture("/p.png")}, "/p.png", {.body = PngClaiming(4097)}},
      {"a picture larger than 8 MB", {.body = feed_with_picture("/p.png")}, "/p.png",
       {.body = PromoPicture(8, 8, 0) + std::string(9u << 20, '\0')}},
      {"a picture sent one byte a second", {.body = feed_with_picture("/p.png")}, "/p.png",
       {.body = PromoPicture(8, 8, 0), .byte_interval = 1000ms}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    server.Serve(CPManager::kFeedPath, c.feed);
    // Cases that already fail at the feed have no picture path, and nothing is served for them.
    if (!c.picture_path.empty()) server.Serve(c.picture_path, c.picture);
    LogCapture log;
    CPManager& cp = Manager();
    // This must also succeed for the servers that send one byte a second. A feed of some two
    // hundred bytes would take minutes at that rate, so the manager has to give up by itself.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(cp.IsInterstitialAdReady());
    EXPECT_EQ(cp.GetInterstitialAdImage(), nullptr);
    EXPECT_EQ(LinesAbout(log), 1) << (log.Lines().empty() ? "" : log.Lines().front());
    game.RunFrames(10);
  }
  EXPECT_EQ(plain.RequestCount(), 0u) << "a redirect left https";
}

TEST_F(CPManagerTest, ACertificateForAnotherNameIsRefused) {
  const TestCertificate other = TestCertificate::Make({"other.example"}, {});
  LoopbackHttpServer impostor(other);
  other.WriteCertificate(ca_file.Path() / "other-ca.pem");
  PromoFeed feed;
  feed.interstitials = {{AdOf(0)}};
  impostor.Serve(CPManager::kFeedPath, {.body = feed.Xml()});
  content.cross_promotion.feed_host = impostor.HostAndPort();
  // The impostor's certificate is made trusted on purpose, which leaves the wrong name as the
  // reason for the refusal.
  content.cross_promotion.extra_ca_file = (ca_file.Path() / "other-ca.pem").string();
  LogCapture log;
  CPManager& cp = Manager();
  ASSERT_TRUE(Settle());
  // The accepted connection shows that the client did reach the server and broke off before
  // sending a request, and did not merely fail to connect.
  EXPECT_EQ(impostor.ConnectionsAccepted(), 1u);
  EXPECT_EQ(impostor.RequestCount(), 0u) << "no request goes to a server with another name";
  EXPECT_FALSE(cp.IsInterstitialAdsNodeReady);
  EXPECT_EQ(LinesAbout(log), 1);
}

TEST_F(CPManagerTest, AServerTheSystemDoesNotTrustIsRefusedWithoutTheExtraCertificate) {
  PromoFeed feed;
  feed.interstitials = {{AdOf(0)}};
  ServeFeed(feed);
  content.cross_promotion.extra_ca_file = "";
  CPManager& cp = Manager();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server.RequestCount(), 0u);
  // The server notices the broken handshake in its own time, so the count is awaited and not read
  // once.
  EXPECT_TRUE(RunUntil([&] { return server.HandshakesFailed() == 1; })) << "refused in the handshake";
  EXPECT_FALSE(cp.IsInterstitialAdsNodeReady);
}

}  // namespace
}  // namespace fm
