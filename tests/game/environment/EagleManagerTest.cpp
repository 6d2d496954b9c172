/*
 * Runs the eagle's unlock flow against a hand-built menu: the manager asks for a rewarded video, a
 * simulated network plays it, and each reward lowers a stored counter until the eagle unlocks. The
 * tests follow that path through three outputs, namely the stored preferences, the menu's texts
 * and panels, and the two eagle objects. `Build` must come before anything that uses the fixture's
 * pointers, while preferences that the manager should find at its start are set before `Build`.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/builders/UiBuilder.h"
#include "game/ads/AdsFixture.h"
#include "game/data/PreferenceKeys.h"
#include "game/environment/EagleManager.h"
#include "game/menu/AudioController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fm {
namespace {

/// The eagle's manager as a menu builds it, two eagles, and a started ads manager whose rewarded
/// videos the simulated network plays.
class EagleManagerTest : public AdsFixture {
 protected:
  void Build() {
    Manager();
    Engine& engine = game.GetEngine();
    // The manager's references are filled in after `AddComponent`, so all the wiring sits inside
    // the creation batch and the first frame runs only once it is complete.
    engine.BeginCreationBatch();
    GameObject& canvas = UiBuilder::Canvas(engine, "Canvas");
    GameObject& holder = canvas.CreateChild("EagleManager");
    cry = &holder.AddComponent<AudioSource>();
    cry->clip = ProceduralClips::Shared().Get("EagleCry");
    eagle = &holder.AddComponent<EagleManager>();
    eagle->EagleSfx = cry;
    eagle->EaglePopUp = &Child(canvas, "EaglePopUp", false);
    // Both holders start out shown, so a test that finds one of them hidden knows that the manager
    // hid it.
    eagle->EagleAdsInfoHolder = &Child(*eagle->EaglePopUp.Get(), "EagleAdsInfoHolder", true);
    eagle->EagleOnOffHolder = &Child(*eagle->EaglePopUp.Get(), "EagleOnOffHolder", true);
    eagle->EagleAdRewardedOrNotPanel = &Child(canvas, "EagleAdRewardedOrNotPanel", false);
    eagle->EagleOnBtn = &UiBuilder::ButtonWithLabel(canvas, "EagleOnBtn", "ON", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    eagle->EagleOffBtn = &UiBuilder::ButtonWithLabel(canvas, "EagleOffBtn", "OFF", {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 0}, {50, 50});
    eagle->EagleRemainingAdsText = &Label(canvas, "EagleRemainingAdsText");
    eagle->EagleAdRewardedOrNotPanelText = &Label(canvas, "EagleAdRewardedOrNotPanelText");
    first = &engine.CreateObject("Eagle1");
    second = &engine.CreateObject("Eagle2");
    eagle->Eagles = {first, second};
    engine.EndCreationBatch();
    game.RunFrames(1);
  }
  static GameObject& Child(GameObject& parent, const std::string& name, bool shown) {
    GameObject& child = UiBuilder::Fill(parent, name);
    child.SetActive(shown);
    return child;
  }
  static Text& Label(GameObject& parent, const std::string& name) {
    return UiBuilder::Label(parent, name, "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 80});
  }
  /// Asks for the eagle's video and watches it to its reward.
  void WatchVideo() {
    eagle->AdForEagle();
    // The video may take some frames to come up, so this polls for at most 300 of them. A failed
    // `ASSERT` below ends only this helper, and the calling test goes on to its own checks.
    for (int frame = 0; frame < 300 && network->ShowingOverlay() == AdOverlayKind::None; ++frame) game.RunFrames(1);
    ASSERT_NE(network->ShowingOverlay(), AdOverlayKind::None) << "no video came up";
    ASSERT_TRUE(network->WatchToEnd());
    // The reward and the closing of the ad are separate events, each followed by a frame in which
    // the manager can react.
    game.RunFrames(1);
    network->CloseShownAd();
    game.RunFrames(1);
  }
  // Not the opposite of `EaglesHidden`: with one eagle shown and the other hidden both return
  // false, so checking the two together proves that the eagles switch as a pair.
  bool EaglesShown() const { return first->ActiveSelf() && second->ActiveSelf(); }
  bool EaglesHidden() const { return !first->ActiveSelf() && !second->ActiveSelf(); }
  std::string Remaining() const { return eagle->EagleRemainingAdsText->String(); }
  std::string Result() const { return eagle->EagleAdRewardedOrNotPanelText->String(); }
  bool Shown(const Ref<GameObject>& object) const { return object->ActiveSelf(); }

  EagleManager* eagle = nullptr;
  AudioSource* cry = nullptr;
  GameObject* first = nullptr;
  GameObject* second = nullptr;
};

TEST_F(EagleManagerTest, AFirstStartWritesTheDefaultsAndAsksForThreeVideos) {
  Build();
  // Nothing was stored beforehand, so these values come from the manager's start. `Exists` is
  // checked as well because a getter's fallback could also give 3 without anything having been
  // written.
  EXPECT_EQ(pref::IsEagleUnlocked.Get(), "No");
  EXPECT_EQ(pref::EagleOnOff.Get(), "Off");
  EXPECT_TRUE(pref::EagleAdsRemaining.Exists());
  EXPECT_EQ(pref::EagleAdsRemaining.Get(), 3);
  EXPECT_EQ(Remaining(), "WATCH 03 VIDEO ADS TO LET\nTHE EAGLE BE YOUR COMPANION,\nFLY WITH YOUR TRUCKS");
  EXPECT_TRUE(EaglesHidden());
  EXPECT_TRUE(eagle->EagleOnBtn->Interactable());
  EXPECT_FALSE(eagle->EagleOffBtn->Interactable());
  eagle->EaglePopUpOnOff(true);
  EXPECT_TRUE(Shown(eagle->EaglePopUp));
  EXPECT_TRUE(Shown(eagle->EagleAdsInfoHolder));
  EXPECT_FALSE(Shown(eagle->EagleOnOffHolder));
}

TEST_F(EagleManagerTest, ThreeVideosCountDownAcrossARestartAndTheThirdUnlocksAndSwitchesTheEagleOn) {
  Started();
  Build();
  eagle->EaglePopUpOnOff(true);
  WatchVideo();
  EXPECT_EQ(pref::EagleAdsRemaining.Get(), 2);
  // The count is padded to two digits. After a video the text ends in "TRACTORS", whereas a
  // freshly built menu showing the same count ends in "TRUCKS", as the rebuilt one does below.
  EXPECT_EQ(Remaining(), "WATCH 02 VIDEO ADS TO LET\nTHE EAGLE BE YOUR COMPANION,\nFLY WITH YOUR TRACTORS");
  EXPECT_EQ(Result(), "02 ADS REMAIN TO UNLOCK EAGLE");
  EXPECT_TRUE(Shown(eagle->EagleAdRewardedOrNotPanel));
  game.RunSeconds(3.1);
  EXPECT_FALSE(Shown(eagle->EagleAdRewardedOrNotPanel));
  EXPECT_EQ(AdsManager::Instance().RewardedAdFor, "None");

  // A new run of the game: the count was stored.
  game.ReopenPrefs();
  EXPECT_EQ(pref::EagleAdsRemaining.Get(), 2);
  // Removes the old menu before the second one is built. `Build` then overwrites `eagle`, `cry`,
  // `first` and `second`, so from there on they mean the new menu's objects.
  game.GetEngine().Destroy(eagle->Owner().Root());
  game.RunFrames(1);
  Build();
  EXPECT_EQ(Remaining(), "WATCH 02 VIDEO ADS TO LET\nTHE EAGLE BE YOUR COMPANION,\nFLY WITH YOUR TRUCKS");

  eagle->EaglePopUpOnOff(true);
  // The second video takes the stored count from 2 to 1, which must still leave the eagle locked;
  // only the third, going from 1 to 0, unlocks it.
  WatchVideo();
  game.RunSeconds(3.1);
  EXPECT_EQ(pref::IsEagleUnlocked.Get(), "No");
  WatchVideo();
  EXPECT_EQ(pref::EagleAdsRemaining.Get(), 0);
  EXPECT_EQ(pref::IsEagleUnlocked.Get(), "Yes");
  // Nobody pressed the ON button: the unlock itself stores "On", shows the eagles and swaps which
  // button can be pressed.
  EXPECT_EQ(pref::EagleOnOff.Get(), "On");
  EXPECT_EQ(Result(), "CONGRATULATIONS. EAGLE IS UNLOCKED. ENJOY DRIVING ALONG YOUR EAGLE");
  EXPECT_TRUE(cry->IsPlaying()) << "the eagle cries on its unlock";
  game.RunSeconds(0.25);
  EXPECT_TRUE(EaglesShown());
  EXPECT_FALSE(Shown(eagle->EaglePopUp)) << "the unlock closes the pop-up";
  EXPECT_FALSE(eagle->EagleOnBtn->Interactable());
  EXPECT_TRUE(eagle->EagleOffBtn->Interactable());
  game.RunSeconds(3.0);
  EXPECT_FALSE(Shown(eagle->EagleAdRewardedOrNotPanel));

  eagle->EaglePopUpOnOff(true);
  EXPECT_FALSE(Shown(eagle->EagleAdsInfoHolder));
  EXPECT_TRUE(Shown(eagle->EagleOnOffHolder)) << "reopened, the pop-up offers on and off";
}

TEST_F(EagleManagerTest, AVideoThatCannotBeShownCountsNothingAndSaysSoForTwoSeconds) {
  Build();
  Offline();
  eagle->AdForEagle();
  game.RunFrames(1);
  EXPECT_EQ(pref::EagleAdsRemaining.Get(), 3);
  EXPECT_EQ(Result(), "VIDEO AD NOT AVAILABLE. TRY AGAIN!");
  EXPECT_TRUE(Shown(eagle->EagleAdRewardedOrNotPanel));
  // The two runs bracket the two-second wait: the panel is still up after 1.9 s and gone after 2.1
  // s. A reward's result is given longer, up to 3.1 s, in the test above.
  game.RunSeconds(1.9);
  EXPECT_TRUE(Shown(eagle->EagleAdRewardedOrNotPanel));
  game.RunSeconds(0.2);
  EXPECT_FALSE(Shown(eagle->EagleAdRewardedOrNotPanel));
  EXPECT_EQ(AdsManager::Instance().RewardedAdFor, "None");
}

TEST_F(EagleManagerTest, APausedGameHoldsTheResultAtItsWait) {
  Build();
  Offline();
  eagle->AdForEagle();
  game.RunFrames(1);
  game.GetEngine().GetTime().SetScale(0.0f);
  // Five seconds are well past the two-second wait, so a timer running on real time would have
  // closed the panel here. Once the scale is back at 1, 2.1 s of game time finish the wait.
  game.RunSeconds(5.0);
  EXPECT_TRUE(Shown(eagle->EagleAdRewardedOrNotPanel)) << "the result waits in game time";
  game.GetEngine().GetTime().SetScale(1.0f);
  game.RunSeconds(2.1);
  EXPECT_FALSE(Shown(eagle->EagleAdRewardedOrNotPanel));
}

TEST_F(EagleManagerTest, TheOnAndOffButtonsShowAndHideEveryEagleAndStoreTheChoice) {
  // Stored before `Build` so that the manager starts with the eagle already unlocked and no videos
  // are needed.
  pref::IsEagleUnlocked.Set("Yes");
  Build();
  struct Step {
    bool on;
    bool cries;
  };
  for (const Step step : {Step{true, true}, Step{false, false}, Step{true, true}}) {
    // Silences the cry left over from the previous step; otherwise the "off" step could find it
    // still playing and take it for a new one.
    cry->Stop();
    eagle->EagleOnOff(step.on);
    EXPECT_EQ(EaglesShown(), step.on);
    EXPECT_EQ(EaglesHidden(), !step.on);
    EXPECT_EQ(pref::EagleOnOff.Get(), step.on ? "On" : "Off");
    EXPECT_EQ(eagle->EagleOnBtn->Interactable(), !step.on);
    EXPECT_EQ(eagle->EagleOffBtn->Interactable(), step.on);
    EXPECT_EQ(cry->IsPlaying(), step.cries);
  }
}

TEST_F(EagleManagerTest, OnWhileStillLockedShowsTheEaglesAnyway) {
  // "On" is stored while the unlock is not, which shows that the eagles' visibility follows the
  // on/off choice alone, while the pop-up's content follows the unlock.
  pref::EagleOnOff.Set("On");
  Build();
  EXPECT_TRUE(EaglesShown());
  EXPECT_FALSE(eagle->EagleOnBtn->Interactable());
  eagle->EaglePopUpOnOff(true);
  EXPECT_TRUE(Shown(eagle->EagleAdsInfoHolder)) << "still locked: the pop-up asks for videos";
}

}  // namespace
}  // namespace fm
