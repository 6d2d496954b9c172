#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "content/GameContent.h"
#include "content/builders/CPManagerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/Promotions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/crosspromo/CPBannerAd.h"
#include "game/ads/crosspromo/CPInterstitialAd.h"
#include "game/ads/crosspromo/CPManager.h"
#include "platform/core/GameObject.h"
#include "platform/net/Http.h"
#include "platform/net/HttpModule.h"
#include "platform/system/ExternalLinks.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/PromoFeed.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"

namespace fm {

/// A headless game with the HTTP module, a loopback HTTPS feed server whose certificate the
/// cross-promotion is told to trust, and the manager pointed at it.
class CrossPromoFixture : public ::testing::Test {
 protected:
  CrossPromoFixture() : certificate(TestCertificate::Loopback()), server(certificate) {
    certificate.WriteCertificate(ca_file.Path() / "feed-ca.pem");
    game.AddPresentation();
    http = std::make_unique<HttpModule>(game.GetEngine());
    ExternalLinks::SetRecordOnly(true);
    ExternalLinks::ClearOpened();
    content.links.package_identifier = "com.furrowmark.game";
    content.cross_promotion.feed_host = server.HostAndPort();
    content.cross_promotion.extra_ca_file = (ca_file.Path() / "feed-ca.pem").string();
    // The shortest stall limit, so that a trickling server is cut in a second.
    content.cross_promotion.stall_timeout_seconds = 1.0;
  }
  ~CrossPromoFixture() override { ExternalLinks::ClearOpened(); }

  /// An ad of made-up game `n` whose picture is served (unless told otherwise) at /pictures/<n>.png.
  PromoFeed::Ad AdOf(int n, bool serve_picture = true) {
    const PromoFeed::Game& made_up = PromoFeed::Games()[static_cast<std::size_t>(n) % PromoFeed::Games().size()];
    const std::string path = "/pictures/" + std::to_string(n) + ".png";
    if (serve_picture) server.Serve(path, {.body = PromoPicture(64 + n, 32, n)});
    return {made_up.identifier + std::to_string(n), server.Url(path), PromoFeed::StoreLink(made_up.identifier)};
  }
  void ServeFeed(const std::string& xml) { server.Serve(CPManager::kFeedPath, {.body = xml}); }
  void ServeFeed(const PromoFeed& feed) { ServeFeed(feed.Xml()); }

  CPManager& Manager() {
    if (manager == nullptr) manager = &BuildCPManager(game.GetEngine(), content);
    return *manager;
  }
  /// A canvas for placements, made once.
  GameObject& Canvas() {
    if (canvas == nullptr) canvas = &UiBuilder::Canvas(game.GetEngine(), "PromoCanvas");
    return *canvas;
  }
  CPBannerAd& Placement(const std::string& name, CPBannerAd::BannerAdType type, float x = 0.0f) {
    game.GetEngine().BeginCreationBatch();
    CPBannerAd& placement =
        BuildPromotionPlacement(Canvas(), name, type, {0, 0}, {0, 0}, {24 + x, 24}, {110, 110});
    game.GetEngine().EndCreationBatch();
    return placement;
  }
  CPInterstitialAd& Interstitial() {
    game.GetEngine().BeginCreationBatch();
    CPInterstitialAd& ad = BuildPromotionInterstitial(Canvas());
    game.GetEngine().EndCreationBatch();
    return ad;
  }

  /// Runs frames until `done` holds; false when the (generous) wall-clock deadline passes first.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      game.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  /// Past the manager's delayed start, then until every request sent so far has been answered
  /// and handed over, and a few frames more for the routines that wait on them.
  bool Settle(double lead_seconds = CPManager::kStartDelaySeconds + 0.1) {
    game.RunSeconds(lead_seconds);
    // An answer handed over may lead to the next request a frame or two later.
    do {
      if (!RunUntil([this] { return http->Client().Pending() == 0; })) return false;
      game.RunFrames(3);
    } while (http->Client().Pending() != 0);
    return true;
  }
  /// Presses an on-screen button and lets the frame that follows run.
  bool Press(const std::string& path) {
    const bool pressed = game.Press(path);
    game.RunFrames(1);
    return pressed;
  }
  static bool Shown(CPBannerAd& placement) {
    return placement.AdBtnObj && placement.AdBtnObj->ActiveInHierarchy() && placement.IsAdShowing;
  }

  TempFolder ca_file;
  TestCertificate certificate;
  LoopbackHttpServer server;
  GameHarness game;
  std::unique_ptr<HttpModule> http;
  GameContent content;
  CPManager* manager = nullptr;
  GameObject* canvas = nullptr;
};

}  // namespace fm
