/*
 * Plays the start-up scenes from launch to the loading scene, covering the network check, the
 * privacy question, the engine sound and damaged or mistyped preferences. The fixture swaps in
 * simulated ads, forced reachability and recorded links, and puts them back afterwards because
 * they are set through static calls that outlive a test. Tests set their preferences before
 * launching, then advance game time and check which panels and scenes are reached; many waits sit
 * just before or just after an expected change.
 */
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
#include "platform/files/SmallFile.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// A launch from build index 0 on the simulated ads network.
class StartUpScenesTest : public ::testing::Test {
 protected:
  // Ads, reachability and link recording are set up before any scene runs. The list of opened
  // links is cleared because it is static and could still hold entries from an earlier test.
  StartUpScenesTest() : network(SimulatedAdsSettings{}) {
    Ads::Use(&network);
    Reachability::SetMode(Reachability::Mode::ForceOnline);
    ExternalLinks::SetRecordOnly(true);
    ExternalLinks::ClearOpened();
    game.AddPresentation();
    game.RegisterContent();
  }
  // Runs before the members are destroyed, so the ads pointer is cleared while the simulated
  // network still exists.
  ~StartUpScenesTest() override {
    ExternalLinks::SetRecordOnly(false);
    Reachability::SetMode(Reachability::Mode::Detect);
    Ads::Use(nullptr);
    GameController::ResetCrossSceneState();
  }
  // The flush carries out the requested load at once, so the first scene is active when this
  // returns.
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
  // A long wait on the unanswered question, to show that time alone does not start the ads.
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
  // With the 1.1 s above this makes 5.9 s, just short of the change. The next 0.2 s brings it to
  // 6.1 s, just past it.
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
    // Reopening the store between launches means the next turn has to come from what was saved,
    // not from memory.
    game.ReopenPrefs();
  }
  // Shared pointers compare by address, so this checks that the very same clip objects were
  // played: first, second, then first again.
  EXPECT_EQ(heard, (std::vector{clips.Get("EngineStart1"), clips.Get("EngineStart2"), clips.Get("EngineStart1")}));
  // The third launch has already run 1.1 s, so this reaches 12.9 s and the next step 13.2 s, on
  // either side of the change at about 13 seconds.
  game.RunSeconds(11.8);
  EXPECT_EQ(Scene(), kWelcomeSceneName);
  game.RunSeconds(0.3);
  EXPECT_EQ(Scene(), kGameLoadingSceneName);
}

// Values a hand or another build left with the wrong type read as a first run's, each told once in
// the log: the terms are asked, the first engine sound plays, the introduction is told.
TEST_F(StartUpScenesTest, StoredStartUpValuesOfTheWrongTypeStartAFirstRunWithALogLine) {
  // Written by raw key, past the typed preferences, which is how a value of the wrong type gets
  // into the store.
  Prefs::SetInt("IsPrivacyAccepted", 1);
  Prefs::SetString("Engine", "loud");
  Prefs::SetFloat("IsAboutUsTold", 1.0f);
  game.ReopenPrefs();
  LogCapture log;
  Launch();
  game.RunSeconds(1.1);
  EXPECT_TRUE(Shown("PrivacyPanel"));
  EXPECT_TRUE(log.Contains("IsPrivacyAccepted")) << "told why the terms are asked again";
  ASSERT_TRUE(game.Press("AcceptBtn"));
  game.RunSeconds(5.1);
  ASSERT_EQ(Scene(), kWelcomeSceneName);
  game.RunSeconds(1.1);
  EXPECT_EQ(game.Find("EngineStart")->GetComponent<AudioSource>()->clip, ProceduralClips::Shared().Get("EngineStart1"));
  EXPECT_TRUE(log.Contains("\"Engine\""));
  // The first sound has just played, so the stored turn now points to the second.
  EXPECT_EQ(pref::EngineStartSound.Get(), 2) << "the turn is stored with its own type again";
  game.RunSeconds(12.1);
  ASSERT_EQ(Scene(), kGameLoadingSceneName);
  game.RunFrames(2);
  EXPECT_TRUE(Shown("AboutUsPanel")) << "the first-run introduction";
  EXPECT_TRUE(log.Contains("IsAboutUsTold"));
}

TEST_F(StartUpScenesTest, ADamagedPreferenceFileStartsAFirstRunAndAMissingPolicyAddressOpensNothing) {
  pref::IsPrivacyAccepted.Set("Yes");
  // Replaces the whole store with 4096 identical bytes after an acceptance was saved. Only the
  // reopening makes the game meet the damaged file.
  ASSERT_TRUE(SmallFile::ReplaceAtomically(game.DataFolder() / "preferences.db", std::vector<std::uint8_t>(4096, 0x5a)));
  game.ReopenPrefs();
  Launch();
  game.RunSeconds(1.1);
  EXPECT_TRUE(Shown("PrivacyPanel")) << "nothing could be read, so nothing was accepted";
  // Emptied once the panel is already up, so the press itself has to cope with a missing address.
  // The log capture starts afterwards and holds only what follows.
  AdsManager::Instance().PrivacyPolicyLink.clear();
  LogCapture log;
  ASSERT_TRUE(game.Press("PrivacyPolicyBtn"));
  EXPECT_TRUE(ExternalLinks::Opened().empty());
  EXPECT_TRUE(log.Contains("privacy policy"));
  EXPECT_TRUE(Shown("PrivacyPanel")) << "and the game goes on";
}

}  // namespace
}  // namespace fm
