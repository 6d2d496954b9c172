#include <gtest/gtest.h>

#include <memory>

#include "content/autoplay/AutoplayDrive.h"
#include "game/ads/AdBrake.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"

namespace fm {
namespace {

using Stage = ScriptedDriver::Stage;

/// A whole job with the shipped ad network online, so the drive's ad breaks come.
class AutoplayAdBreak : public ::testing::Test {
 protected:
  AutoplayAdBreak() : network(GameContent::Load(FURROWMARK_CONTENT_DIR).ads.network) {
    Ads::Use(&network);
    Reachability::SetMode(Reachability::Mode::ForceOnline);
    drive = std::make_unique<AutoplayDrive>("GreenMeadow", "OldMill");
  }
  ~AutoplayAdBreak() override {
    drive.reset();
    Reachability::SetMode(Reachability::Mode::Detect);
    Ads::Use(nullptr);
  }

  bool AnyControlPressed() {
    for (const char* name : {"Gas", "Handbrake", "LeftArrow", "RightArrow"}) {
      GameObject* control = drive->game.Find(name);
      if (control != nullptr && control->GetComponent<Button>()->IsPressed()) return true;
    }
    return false;
  }

  SimulatedAdsSdk network;
  std::unique_ptr<AutoplayDrive> drive;
};

TEST_F(AutoplayAdBreak, TheDriverLetsGoOfTheControlsForEachBreakAndStillCompletesTheJob) {
  ScriptedDriver& driver = drive->AddDriver();
  auto* brake = drive->game.GetEngine().FindFirstOfType<AdBrake>();
  ASSERT_NE(brake, nullptr);
  int breaks = 0;
  int frames_on = 0;
  bool hands_on = false;
  bool forced = false;
  for (int frame = 0; frame < 60 * 600 && !driver.Finished(); ++frame) {
    // One break while the tractor pulls away with the gas held down.
    if (!forced && driver.CurrentStage() == Stage::DriveToFinish) {
      brake->currentAutoAdTime = 1.0f;
      forced = true;
    }
    drive->game.RunFrames(1);
    const bool on = drive->game.Find("AdBreakPanel") != nullptr;
    breaks += on && frames_on == 0 ? 1 : 0;
    frames_on = on ? frames_on + 1 : 0;
    // The cover comes up between frames; the fingers are lifted in the frames after.
    if (frames_on > 3 && AnyControlPressed()) hands_on = true;
  }
  ASSERT_TRUE(driver.Finished()) << "stuck in " << ScriptedDriver::StageName(driver.CurrentStage());
  EXPECT_EQ(driver.Report().outcome, "completed");
  EXPECT_GE(breaks, 2);
  EXPECT_FALSE(hands_on) << "a control stayed pressed under the break's cover";
}

}  // namespace
}  // namespace fm
