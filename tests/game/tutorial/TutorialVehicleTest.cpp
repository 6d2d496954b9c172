#include <gtest/gtest.h>

#include "game/drive/DriveFixture.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/core/ComponentHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Contact.h"

namespace fm {
namespace {

// A vehicle the tutorial has taken over counts no knocks and shows its engine on the tutorial's
// button, even with a drive's controller in the scene to find.
class TutorialVehicleTest : public DriveFixture {
 protected:
  TutorialVehicleTest() {
    Engine& engine = game.GetEngine();
    engine.BeginCreationBatch();
    GameObject& holder = engine.CreateObject("TruckTutorial");
    tutorial = &holder.AddComponent<TruckTutorial>();
    tutorial->EngineOn = &holder.CreateChild("TutorialEngineOn");
    tutorial->EngineOff = &holder.CreateChild("TutorialEngineOff");
    tutorial->EngineOn->Hide();
    wall = &engine.CreateObject("Wall");
    engine.EndCreationBatch();
    tractor->DriveInTutorial(*tutorial);
  }
  void Hit(float speed) { ComponentHooks::CollisionEnter(*tractor, Collision{wall, 1, speed}); }

  TruckTutorial* tutorial = nullptr;
  GameObject* wall = nullptr;
};

TEST_F(TutorialVehicleTest, HardKnocksCountNothingAndTheEngineShowsOnTheTutorialsButton) {
  EXPECT_TRUE(tractor->IsTutorial);
  for (int i = 0; i < 3; ++i) {
    Hit(9.0f);
    game.RunSeconds(1.1);
  }
  EXPECT_EQ(drive->RecklessDeduction, 0);

  StartEngine();
  EXPECT_TRUE(tutorial->isEngineRunning);
  EXPECT_TRUE(tutorial->EngineOn->ActiveSelf());
  EXPECT_FALSE(tutorial->EngineOff->ActiveSelf());
  EXPECT_FALSE(drive->isEngineRunning) << "the drive's button is not the tutorial's";
  EXPECT_FALSE(drive->EngineOn->ActiveSelf());
}

}  // namespace
}  // namespace fm
