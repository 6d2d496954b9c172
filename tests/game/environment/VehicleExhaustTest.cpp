/*
 * Drives a real tractor's engine and throttle and checks what its exhaust smoke does in response.
 * The exhaust component reads the vehicle's state each frame and passes it on to a particle
 * emitter as playing or stopped, a particle limit and a speed. The fixture keeps pointers to all
 * three, so a test changes the vehicle, runs frames and reads the emitter. The last test stands
 * apart and covers the fittings that cannot work and are logged instead.
 */
#include "game/environment/VehicleExhaust.h"

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/world/TractorFittings.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// The first tractor of the content on flat ground, its smoke fitted, driven by the test.
class VehicleExhaustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.AddPhysics();
    GameObject& ground = game.GetEngine().CreateObject("Ground");
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
    ground.GetTransform().SetLocalPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {100, 1, 100};
    const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
    GameObject& tractor = BuildTractor(game.GetEngine(), figures.tractors.front(), figures.trailers);
    GameObject* smoke = AddExhaustSmoke(tractor);
    // A fatal failure in `SetUp` keeps the test body from running, so the tests can use the three
    // pointers without checking them.
    ASSERT_NE(smoke, nullptr);
    exhaust = smoke->GetComponent<VehicleExhaust>();
    emitter = smoke->GetComponent<ParticleEmitter>();
    vehicle = tractor.GetComponent<VehicleController>();
    ASSERT_TRUE(exhaust && emitter && vehicle);
    // With control off, a value that a test writes to `throttle_input` holds over the following
    // frames; one test relies on this for a whole second after a single write.
    vehicle->can_control = false;
    game.RunFrames(2);
  }

  void StartEngine() {
    vehicle->StartEngine();
    // Starting takes time: the engine is still starting after 0.5 s, as the first test checks, and
    // must be running after 1.1 s.
    game.RunSeconds(1.1);
    ASSERT_TRUE(vehicle->EngineRunning());
  }

  /// The throttle as the controller would hold it after reading the pedals.
  void Throttle(float value) {
    vehicle->throttle_input = value;
    game.RunFrames(1);
  }

  void ExpectIdle() {
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_EQ(emitter->max_particles, exhaust->minimumParticles);
    EXPECT_FLOAT_EQ(emitter->speed, exhaust->IdleVelocity);
  }

  GameHarness game;
  VehicleExhaust* exhaust = nullptr;
  ParticleEmitter* emitter = nullptr;
  VehicleController* vehicle = nullptr;
};

TEST_F(VehicleExhaustTest, NoSmokeWhileTheEngineIsOffOrStarting) {
  EXPECT_FALSE(emitter->IsPlaying());
  EXPECT_EQ(emitter->ParticleCount(), 0u);
  vehicle->StartEngine();
  game.RunSeconds(0.5);
  EXPECT_TRUE(vehicle->EngineStarting());
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_F(VehicleExhaustTest, TheSmokeFollowsTheThrottleAroundItsThreshold) {
  StartEngine();
  ExpectIdle();
  struct Case {
    float throttle;
    bool running;
  };
  // The threshold belongs to the running side: 0.34 idles and 0.35 runs. The last case drops from
  // 1.0 to 0.2, which checks that the smoke also returns to idle.
  const Case cases[] = {{0.0f, false}, {0.34f, false}, {0.35f, true}, {1.0f, true}, {0.2f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throttle);
    Throttle(c.throttle);
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_EQ(emitter->max_particles, c.running ? exhaust->maximumParticles : exhaust->minimumParticles);
    EXPECT_FLOAT_EQ(emitter->speed, c.running ? exhaust->RunningVelocity : exhaust->IdleVelocity);
  }
}

TEST_F(VehicleExhaustTest, StoppingTheEngineStopsTheSmokeAtOnceAndARestartIdlesUntilTheThrottleOpens) {
  // Values chosen here show that the limit and speed are taken from the component's fields while
  // it runs.
  exhaust->maximumParticles = 40;
  exhaust->RunningVelocity = 5.0f;
  StartEngine();
  Throttle(0.8f);
  game.RunSeconds(1.0);
  EXPECT_EQ(emitter->max_particles, 40);
  EXPECT_GT(emitter->ParticleCount(), 0u);

  // The throttle still stands at 0.8, so it is the engine's state that stops the smoke. One frame
  // ends the emission, while puffs already in the air live on until they fade.
  vehicle->KillEngine();
  game.RunFrames(1);
  EXPECT_FALSE(emitter->IsPlaying());
  game.RunSeconds(2.0);
  EXPECT_EQ(emitter->ParticleCount(), 0u) << "the last puffs fade and none follow";

  // Left at 0.8, the throttle would take the restarted engine straight to the running values and
  // the idle check would fail.
  vehicle->throttle_input = 0.0f;
  StartEngine();
  ExpectIdle();
  Throttle(0.35f);
  EXPECT_FLOAT_EQ(emitter->speed, 5.0f);
}

TEST_F(VehicleExhaustTest, SmokeRisesOutOfThePipe) {
  StartEngine();
  Throttle(1.0f);
  // Long enough for the idle puffs to have faded.
  game.RunSeconds(2.0);
  ASSERT_GT(emitter->ParticleCount(), 0u);
  const float outlet = emitter->GetTransform().WorldPosition().y;
  for (const ParticleEmitter::Particle& p : emitter->Particles()) {
    // Idle puffs may be slower than this limit, so the check makes sense only after they are gone.
    // The 0.1 below allows for puffs that start slightly under the outlet.
    EXPECT_GT(p.velocity.y, 2.0f);
    EXPECT_GE(p.position.y, outlet - 0.1f);
  }
}

TEST(VehicleExhaustFittingTest, ATractorWithoutAnOutletOrAnEmitterWithoutAVehicleIsLogged) {
  GameHarness game;
  LogCapture log;
  GameObject& bare = game.GetEngine().CreateObject("Bare");
  EXPECT_EQ(AddExhaustSmoke(bare), nullptr);
  EXPECT_TRUE(log.Contains("no ExhaustOutlet"));
  GameObject& loose = game.GetEngine().CreateObject("Loose");
  // The emitter is added so that the vehicle is the only thing this exhaust lacks.
  loose.AddComponent<ParticleEmitter>();
  loose.AddComponent<VehicleExhaust>();
  game.RunFrames(2);
  EXPECT_TRUE(log.Contains("needs a vehicle"));
}

}  // namespace
}  // namespace fm
