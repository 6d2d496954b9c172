/*
 * Presses injected keys and pad buttons against a running drive and checks that each has the
 * effect of its on-screen button. The fixture adds the key bindings to a drive whose set-up is
 * done, and the tests read the result back from the drive controller, the tractor, its brake lamps
 * and the panels. An injected press is followed by at least one frame before anything is checked.
 * The later tests show the same keys having no effect while the game is paused or another panel
 * has taken over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/drive/DriveFixture.h"
#include "game/drive/DriveKeyBindings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"

namespace fm {
namespace {

class DriveKeyBindingsTest : public DriveFixture {
 protected:
  // The base constructor has already run the drive's set-up, so the bindings join a drive under
  // way and get one frame before the first key comes.
  DriveKeyBindingsTest() {
    game.GetEngine().CreateObject("DriveKeys").AddComponent<DriveKeyBindings>();
    game.RunFrames(1);
  }

  /// A key pressed for one frame and let go in the next.
  void Tap(const char* key) {
    // A failed assertion here returns from the helper only; the calling test carries on to its own
    // checks.
    ASSERT_TRUE(game.Input().InjectKey(key, true));
    game.RunFrames(1);
    // The release gets a frame of its own, so that a second tap of the same key, as in the reverse
    // test, counts as a new press.
    game.Input().InjectKey(key, false);
    game.RunFrames(1);
  }
  void TapButton(const char* button) {
    ASSERT_TRUE(game.Input().InjectButton(button, true));
    game.RunFrames(1);
    game.Input().InjectButton(button, false);
    game.RunFrames(1);
  }
};

// One row of the table. `state` gives the value the action changes as text, so that names, numbers
// and flags fit the same comparison; `before` has to be its value in the reset drive.
struct KeyCase {
  const char* key;
  const char* pad_button;  // the same action on a pad, or null
  std::function<std::string(PlayController&, TractorController&)> state;
  const char* before;
  const char* after;
};

TEST_F(DriveKeyBindingsTest, EachCockpitKeyAndPadButtonDoesWhatItsOnScreenButtonDoes) {
  auto text = [](bool b) { return std::string(b ? "yes" : "no"); };
  const KeyCase cases[] = {
      {"L", "y", [](PlayController& p, TractorController&) { return p.GetLightState(); }, "Off", "LowBeam"},
      {"C", "rightstick", [](PlayController& p, TractorController&) { return std::to_string(p.GetCameraNumber()); }, "1",
       "2"},
      {"Q", "leftshoulder",
       [](PlayController&, TractorController& t) { return std::to_string(static_cast<int>(t.indicator_state)); }, "0",
       "1"},
      {"E", "rightshoulder",
       [](PlayController&, TractorController& t) { return std::to_string(static_cast<int>(t.indicator_state)); }, "0",
       "2"},
      {"M", nullptr, [](PlayController& p, TractorController&) { return p.GetSideMirrorState(); }, "Off", "Left"},
      {"B", "dpup", [text](PlayController& p, TractorController&) { return text(p.IsSeatBeltFastened); }, "no", "yes"},
      {"R", "dpdown", [](PlayController&, TractorController& t) { return std::to_string(t.direction); }, "1", "-1"},
      {"I", "x", [text](PlayController&, TractorController& t) { return text(t.EngineStarting() || t.EngineRunning()); },
       "no", "yes"},
      {"H", "leftstick", [text](PlayController& p, TractorController&) { return text(p.HornAudioSource->IsPlaying()); },
       "no", "yes"},
  };
  // Nine rows for the keys, then eight for the pad, as the mirror key has no pad button: 17 rounds
  // in one drive.
  for (const bool pad : {false, true}) {
    for (const KeyCase& c : cases) {
      if (pad && c.pad_button == nullptr) continue;
      SCOPED_TRACE(std::string(pad ? "pad " : "key ") + (pad ? c.pad_button : c.key));
      PlayController& play = *drive;
      // Also proves that the reset at the end of the previous round worked.
      EXPECT_EQ(c.state(play, *tractor), c.before);
      if (pad) {
        TapButton(c.pad_button);
      } else {
        Tap(c.key);
      }
      EXPECT_EQ(c.state(play, *tractor), c.after);
      // Back to the starting state, so no case leans on the one before.
      play.OnBtnClick("Drive");
      play.IsSeatBeltFastened = false;
      // Only the engine row gets here. The 2.1 seconds give the start time to finish before the
      // engine is killed.
      if (tractor->EngineStarting() || tractor->EngineRunning()) {
        game.RunSeconds(2.1);
        tractor->KillEngine();
      }
      while (play.GetLightState() != "Off") play.OnBtnClick("Light");
      while (play.GetCameraNumber() != 1) play.OnBtnClick("Camera");
      while (play.GetSideMirrorState() != "Off") play.OnBtnClick("SideMirrors");
      tractor->indicator_state = IndicatorState::Off;
      play.HornAudioSource->Stop();
      game.RunFrames(1);
    }
  }
}

// The table resets through the Drive button, so the way back by the key itself, from -1 to 1, is
// covered here alone.
TEST_F(DriveKeyBindingsTest, ReverseKeyTogglesBetweenReverseAndDrive) {
  Tap("R");
  EXPECT_EQ(tractor->direction, -1);
  EXPECT_TRUE(tractor->semi_automatic_gear);
  game.RunSeconds(0.6);  // past any gear change
  Tap("R");
  EXPECT_EQ(tractor->direction, 1);
}

// The key is held, not tapped: the lamps and the raised damping must last for over 30 frames, and
// one frame after the release both must be back, the damping at 0.05.
TEST_F(DriveKeyBindingsTest, HandBrakeKeyHoldsTheBrakeRoutineUntilLetGo) {
  GameObject& lamps = *tractor->BrakeLightHolder.Get();
  game.Input().InjectKey("Space", true);
  game.RunFrames(3);
  EXPECT_TRUE(lamps.ActiveSelf());
  EXPECT_GT(tractor->Rigid().LinearDamping(), 1.0f);
  game.RunFrames(30);
  EXPECT_TRUE(lamps.ActiveSelf()) << "held, the brake stays on";
  game.Input().InjectKey("Space", false);
  game.RunFrames(1);
  EXPECT_FALSE(lamps.ActiveSelf());
  EXPECT_FLOAT_EQ(tractor->Rigid().LinearDamping(), 0.05f);
}

TEST_F(DriveKeyBindingsTest, GasWithTheEngineOffPointsAtTheEngineButton) {
  ASSERT_FALSE(Shown("EngineArrowIndicator"));
  Tap("W");
  EXPECT_TRUE(Shown("EngineArrowIndicator"));
}

// Escape opens the menu and the pad's start button closes it, so both devices are covered. The
// light going from Off to LowBeam at the last tap shows that the press made while paused was
// dropped, since a kept one would have moved it a step further.
TEST_F(DriveKeyBindingsTest, PauseKeyOpensThePauseMenuAndResumesFromIt) {
  Tap("Escape");
  game.RunSeconds(1.2);  // the menu comes up after a second of real time
  ASSERT_TRUE(Shown("PausePanel"));
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 0.0f);
  Tap("L");
  EXPECT_EQ(drive->GetLightState(), "Off") << "the cockpit keys rest while paused";
  TapButton("start");
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_TRUE(Shown("PlayPanel"));
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 1.0f);
  Tap("L");
  EXPECT_EQ(drive->GetLightState(), "LowBeam");
}

// The pointer to member lets one loop swap the driving panel for each of the three others in turn
// and put it back afterwards.
TEST_F(DriveKeyBindingsTest, PanelsThatTakeTheControlsLeaveTheCockpitKeysUnheard) {
  struct Case {
    const char* name;
    Ref<GameObject> PlayController::*panel;
  };
  for (const Case& c : {Case{"CompletePanel", &PlayController::CompletePanel},
                        Case{"GameOverPanel", &PlayController::GameOverPanel},
                        Case{"LoadingPanel", &PlayController::LoadingPanel}}) {
    SCOPED_TRACE(c.name);
    drive->PlayPanel->Hide();
    ((*drive).*(c.panel))->Show();
    Tap("L");
    Tap("Escape");
    // Longer than the second the pause menu needs to come up; checked sooner, an Escape that was
    // heard would look ignored.
    game.RunSeconds(1.2);
    EXPECT_EQ(drive->GetLightState(), "Off");
    EXPECT_FALSE(Shown("PausePanel"));
    ((*drive).*(c.panel))->Hide();
    drive->PlayPanel->Show();
  }
  // Without a driving panel in the scene the other panels still count.
  drive->PlayPanel = Ref<GameObject>();
  // With the reference to the driving panel empty, the open panel alone must silence the keys, and
  // hiding it must bring them back.
  drive->CompletePanel->Show();
  Tap("L");
  EXPECT_EQ(drive->GetLightState(), "Off");
  drive->CompletePanel->Hide();
  Tap("L");
  EXPECT_EQ(drive->GetLightState(), "LowBeam");
}

TEST_F(DriveKeyBindingsTest, HandBrakeHeldWhenAPanelComesUpIsLetGo) {
  game.Input().InjectKey("Space", true);
  game.RunFrames(3);
  ASSERT_TRUE(tractor->BrakeLightHolder->ActiveSelf());
  drive->PlayPanel->Hide();
  drive->CompletePanel->Show();
  game.RunFrames(1);
  EXPECT_FALSE(tractor->BrakeLightHolder->ActiveSelf());
  EXPECT_FLOAT_EQ(tractor->Rigid().LinearDamping(), 0.05f);
  // Let go only after the checks, so it was the panel that ended the brake and not the release of
  // the key.
  game.Input().InjectKey("Space", false);
}

}  // namespace
}  // namespace fm
