#include "content/scenes/ConsentScene.h"

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/scenes/GameLoadingScene.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/system/ExternalLinks.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// A launch from build index 0 on the simulated ads network.
class StartUpScenesTest : public ::testing::Test {
 protected:
  StartUpScenesTest() : network(SimulatedAdsSettings{}) {
    Ads::Use(&network);
    Reachability::SetMode(Reachability::Mode::ForceOnline);
    ExternalLinks::SetRecordOnly(true);
    ExternalLinks::ClearOpened();
    game.AddPresentation();
    game.RegisterContent();
  }
  ~StartUpScenesTest() override {
    ExternalLinks::SetRecordOnly(false);
    Reachability::SetMode(Reachability::Mode::Detect);
    Ads::Use(nullptr);
    GameController::ResetCrossSceneState();
  }
  void Launch() { game.GetEngine().Scenes().Load(0), game.GetEngine().FlushEndOfFrame(); }
  bool Shown(std::string_view name) { return game.Find(name) != nullptr; }
  std::string Scene() { return game.GetEngine().Scenes().ActiveName(); }

  GameHarness game;
  SimulatedAdsSdk network;
};

TEST_F(StartUpScenesTest, AFirstLaunchWithoutANetworkHoldsOnThePopUpThenAsksAndStartsAdsOnlyOnAcceptance) {
  Reachability::SetMode(Reachability::Mode::ForceOffline);
  Launch();
  game.RunSeconds(1.1);
  EXPECT_TRUE(Shown("NoInternetPopup"));
  EXPECT_FALSE(Shown("PrivacyPanel"));
  game.RunSeconds(30.0);
  EXPECT_TRUE(Shown("NoInternetPopup")) << "no way past it without a network";
  Reachability::SetMode(Reachability::Mode::ForceOnline);
  game.RunFrames(2);
  EXPECT_FALSE(Shown("NoInternetPopup"));
  EXPECT_TRUE(Shown("PrivacyPanel"));
  game.RunSeconds(20.0);
  EXPECT_EQ(network.Record().initialize_calls, 0) << "never before acceptance";
  ASSERT_TRUE(game.Press("PrivacyPolicyBtn"));
  EXPECT_EQ(ExternalLinks::Opened().size(), 1u);
  ASSERT_TRUE(game.Press("AcceptBtn"));
  EXPECT_EQ(pref::IsPrivacyAccepted.Get(), "Yes");
  game.RunFrames(2);
  EXPECT_EQ(network.Record().initialize_calls, 1);
  game.RunSeconds(5.1);
  EXPECT_EQ(Scene(), kWelcomeSceneName);
  EXPECT_EQ(network.Record().initialize_calls, 1) << "once a run";
}

TEST_F(StartUpScenesTest, OfflineModeSkipsTheNetworkCheckAndALaterLaunchNeverAsks) {
  Reachability::SetMode(Reachability::Mode::ForceOffline);
  pref::IsOffline.Set("Yes");
  pref::IsPrivacyAccepted.Set("Yes");
  Launch();
  game.RunSeconds(1.1);
  EXPECT_FALSE(Shown("NoInternetPopup"));
  EXPECT_FALSE(Shown("PrivacyPanel"));
  EXPECT_TRUE(Shown("LoadingPanel"));
  game.RunSeconds(4.8);
  EXPECT_EQ(Scene(), kConsentSceneName);
  game.RunSeconds(0.2);
  EXPECT_EQ(Scene(), kWelcomeSceneName) << "about six seconds after the start";
}

TEST_F(StartUpScenesTest, TheWelcomeScreenAlternatesItsEngineSoundAndLeadsToTheLoadingScene) {
  pref::IsPrivacyAccepted.Set("Yes");
  const ProceduralClips& clips = ProceduralClips::Shared();
  std::vector<std::shared_ptr<const AudioClip>> heard;
  for (int launch = 0; launch < 3; ++launch) {
    game.LoadScene(kWelcomeSceneName);
    game.RunSeconds(1.1);
    auto* source = game.Find("EngineStart")->GetComponent<AudioSource>();
    EXPECT_TRUE(source->IsPlaying());
    heard.push_back(source->clip);
    game.ReopenPrefs();
  }
  EXPECT_EQ(heard, (std::vector{clips.Get("EngineStart1"), clips.Get("EngineStart2"), clips.Get("EngineStart1")}));
  game.RunSeconds(11.8);
  EXPECT_EQ(Scene(), kWelcomeSceneName);
  game.RunSeconds(0.3);
  EXPECT_EQ(Scene(), kGameLoadingSceneName);
}

}  // namespace
}  // namespace fm
