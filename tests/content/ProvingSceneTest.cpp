#include "content/scenes/ProvingScene.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "game/drive/TrailerScriptUpdated.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

class ProvingSceneTest : public ::testing::Test {
 protected:
  ProvingSceneTest() {
    game.AddPresentation();
    game.AddPhysics();
    game.RegisterContent();
    game.LoadScene(kProvingSceneName);
    game.RunFrames(2);
    tractor = game.GetEngine().FindFirstOfType<VehicleController>();
    trailer = game.GetEngine().FindFirstOfType<TrailerScriptUpdated>();
  }
  GameHarness game;
  VehicleController* tractor = nullptr;
  TrailerScriptUpdated* trailer = nullptr;
};

TEST_F(ProvingSceneTest, Explore) {
  ASSERT_NE(tractor, nullptr);
  ASSERT_NE(trailer, nullptr);
  tractor->can_control = false;
  game.RunSeconds(2.5);
  auto report = [&](const char* what) {
    const glm::vec3 p = tractor->GetTransform().WorldPosition();
    const glm::vec3 t = trailer->GetTransform().WorldPosition();
    std::printf("%s: tractor (%.2f %.2f %.2f) v %.1f km/h gear %d dir %d rpm %.0f running %d | trailer (%.2f %.2f %.2f) coupled %d\n", what,
                p.x, p.y, p.z, tractor->SignedSpeed(), tractor->current_gear, tractor->direction, tractor->EngineRpm(),
                tractor->EngineRunning(), t.x, t.y, t.z, trailer->IsTrailerAttached());
  };
  report("rest");
  tractor->brake_input = 0.5f;
  for (int i = 0; i < 8; ++i) {
    game.RunSeconds(0.5);
    report("reversing");
  }
  tractor->brake_input = 0.0f;
  game.RunSeconds(1.0);
  report("after");
  tractor->throttle_input = 1.0f;
  for (int i = 0; i < 10; ++i) {
    game.RunSeconds(2.0);
    report("forward");
  }
  tractor->throttle_input = 0.0f;
  tractor->brake_input = 1.0f;
  game.RunSeconds(4.0);
  report("braked");
}

}  // namespace
}  // namespace fm
