/*
 * Runs the gallery scene without a real window and works it through button presses, then checks
 * texts, sounds, layout and adverts. The fixture installs a simulated advert network and forces
 * the online state before the scene loads, and puts both back afterwards because they are global.
 * Time moves only when a test runs frames or seconds, so the waits between presses are part of
 * what is tested.
 */
#include "content/scenes/GalleryScene.h"

#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "game/menu/AudioController.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/net/Reachability.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

class GallerySceneTest : public ::testing::Test {
 protected:
  GallerySceneTest() {
    Ads::Use(&network);
    Reachability::SetMode(Reachability::Mode::ForceOnline);
    game.AddPresentation();
    game.RegisterContent();
    game.LoadScene(kGallerySceneName);
    game.RunFrames(2);
  }
  ~GallerySceneTest() override {
    Reachability::SetMode(Reachability::Mode::Detect);
    Ads::Use(nullptr);
  }
  // Declared before the game, so it is built first and still exists while the game is being
  // destroyed.
  SimulatedAdsSdk network;
  GameHarness game;
};

TEST_F(GallerySceneTest, ButtonsWorkAndTheDisabledOneDoesNot) {
  EXPECT_TRUE(game.Press("GalleryCanvas/PlainButton"));
  // The bare name reaches the same button as the full path did, which is why the count below is 2.
  EXPECT_TRUE(game.Press("PlainButton"));
  game.RunFrames(1);
  EXPECT_EQ(game.Ui().ReadText("PressCount"), "Presses: 2");
  EXPECT_FALSE(game.Press("DisabledButton"));
}

TEST_F(GallerySceneTest, EverySoundButtonPlaysItsSound) {
  AudioSource* speaker = game.Find("GallerySpeaker")->GetComponent<AudioSource>();
  ASSERT_TRUE(game.Press("PlayHorn1"));
  EXPECT_TRUE(speaker->IsPlaying());
  ASSERT_TRUE(game.Press("PlayAchievement"));
  // This sound goes through the shared audio controller's effects source, not the gallery's own
  // speaker.
  EXPECT_TRUE(AudioController::Instance().SFX_AudioSource->IsPlaying());
  for (const char* name : {"PlayMenuMusic2", "PlayRain", "PlayEngineLoop", "PlayBtnClick", "PlayAlert"}) {
    EXPECT_TRUE(game.Press(name)) << name;
  }
}

TEST_F(GallerySceneTest, LaysOutTheMarkerWhereTheSmokeTestLooksAndHasA3dCorner) {
  // The marker spans 20 to 80 on both axes, so the smoke test's pixel (50, 50) falls inside it and
  // (90, 50) outside.
  UiRect marker = game.Ui().WindowRectOf("GalleryMarker");
  EXPECT_EQ(marker.min, glm::vec2(20, 20));
  EXPECT_EQ(marker.max, glm::vec2(80, 80));
  EXPECT_GE(RenderScene::Get().Cameras().size(), 2u);
  EXPECT_GE(RenderScene::Get().MeshRenderers().size(), 6u);
  EXPECT_NE(RenderScene::Get().Sun(), nullptr);
  EXPECT_TRUE(game.Find("MapView")->GetComponent<Image>()->sprite.texture->IsRenderTarget());
}

TEST_F(GallerySceneTest, TheNoticeSlidesInAndHidesItself) {
  ASSERT_TRUE(game.Press("ShowNotice"));
  EXPECT_NE(game.Find("Notice"), nullptr);
  game.RunSeconds(3.0);
  // Find no longer returning the notice is what counts as hidden, so it must have gone within the
  // 3 seconds.
  EXPECT_EQ(game.Find("Notice"), nullptr);
}

TEST_F(GallerySceneTest, AdvertsAreShownAndClosedThroughTheSimulatedNetwork) {
  game.RunSeconds(3.0);  // banners, then the four units load
  ASSERT_TRUE(game.Press("ShowInterstitialAd"));
  // The interstitial is checked 1.2 seconds after the press, whereas the rewarded advert further
  // down is expected within two frames.
  game.RunSeconds(1.2);
  EXPECT_EQ(network.ShowingOverlay(), AdOverlayKind::Interstitial);
  EXPECT_FALSE(game.Press("PlainButton")) << "the overlay takes every press";
  // Time has to pass before the close button is pressed; the rewarded advert gets a longer wait of
  // 5.5 seconds.
  game.RunSeconds(3.0);
  ASSERT_TRUE(game.Press("AdClose"));
  game.RunFrames(2);
  EXPECT_EQ(network.ShowingOverlay(), AdOverlayKind::None);
  EXPECT_TRUE(AdsManager::Instance().MoveOnAfterAd());

  ASSERT_TRUE(game.Press("ShowRewardedAd"));
  game.RunFrames(2);
  EXPECT_EQ(network.ShowingOverlay(), AdOverlayKind::Rewarded);
  game.RunSeconds(5.5);
  ASSERT_TRUE(game.Press("AdClose"));
  game.RunFrames(2);
  EXPECT_EQ(network.ShowingOverlay(), AdOverlayKind::None);

  ASSERT_TRUE(game.Press("ToggleBanner"));
  game.RunSeconds(1.0);
  EXPECT_EQ(network.BannersOnScreen().size(), 1u);
  EXPECT_EQ(game.Ui().ReadText("AdStatus"), "Banner: shown at the top");
}

}  // namespace
}  // namespace fm
