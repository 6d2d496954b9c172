/*
 * Runs an emitter inside a real engine on a virtual clock and checks how many particles live, how
 * they move and how they are cleared. Each frame advances time by a hundredth of a second, so
 * counts can be worked out from rate, lifetime and frames run. The quality level and the list of
 * emitters live in the shared RenderScene, so a test that changes the level has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderScene.h"

namespace fm {
namespace {

class ParticleEmitterTest : public ::testing::Test {
 protected:
  ParticleEmitter& MakeEmitter(float rate, float lifetime, int max_particles) {
    GameObject& object = engine.CreateObject("Exhaust");
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.emission_rate = rate;
    emitter.lifetime = lifetime;
    emitter.max_particles = max_particles;
    return emitter;
  }
  void RunSeconds(double seconds) {
    // Adding a half rounds to the nearest frame, so a product just below a whole number does not
    // lose one; 0.3 seconds runs 30 frames.
    for (int i = 0; i < static_cast<int>(seconds * 100.0 + 0.5); ++i) engine.RunFrame();
  }

  Engine engine{std::make_unique<VirtualClock>(0.01)};
};

TEST_F(ParticleEmitterTest, CountFollowsRateAndLifetime) {
  ParticleEmitter& emitter = MakeEmitter(20.0f, 1.5f, 1000);
  RunSeconds(1.0);
  // No particle has reached 1.5 seconds yet, so the count is simply 20 a second for one second.
  EXPECT_NEAR(static_cast<double>(emitter.ParticleCount()), 20.0, 1.0);
  RunSeconds(2.0);
  // Steady state: rate times lifetime.
  EXPECT_NEAR(static_cast<double>(emitter.ParticleCount()), 30.0, 1.0);
}

TEST_F(ParticleEmitterTest, TheLowLevelsEmitTheirShareAndTheHighOnesNoMoreThanTheRate) {
  struct Case {
    const char* level;
    double steady;
  };
  // The full count is 20 * 1.5 = 30; the lowest level keeps half of it and the next three
  // quarters.
  for (const Case& c : {Case{"Very Low", 15.0}, Case{"Low", 22.5}, Case{"Medium", 30.0}, Case{"Ultra", 30.0}}) {
    SCOPED_TRACE(c.level);
    RenderScene::Get().quality.SetLevel(c.level);
    ParticleEmitter& emitter = MakeEmitter(20.0f, 1.5f, 1000);
    RunSeconds(3.0);
    EXPECT_NEAR(static_cast<double>(emitter.ParticleCount()), c.steady, 1.0);
    // Removed before the next level is tried, so that one emitter runs at a time.
    engine.DestroyImmediate(emitter.Owner());
  }
  // The scene outlives this test, and later ones count on the full rate.
  RenderScene::Get().quality = QualitySettings{};
}

TEST_F(ParticleEmitterTest, NeverExceedsTheMaximumEvenWhenLoweredWhilePlaying) {
  ParticleEmitter& emitter = MakeEmitter(500.0f, 5.0f, 40);
  std::size_t most = 0;
  for (int frame = 0; frame < 200; ++frame) {
    engine.RunFrame();
    most = std::max(most, emitter.ParticleCount());
  }
  // Five particles a frame reach the limit after about eight frames, and the two seconds run are
  // shorter than the lifetime of five.
  EXPECT_EQ(most, 40u);
  emitter.max_particles = 10;
  engine.RunFrame();
  // None is old enough to die yet, so the drop within one frame can only come from applying the
  // new limit.
  EXPECT_EQ(emitter.ParticleCount(), 10u);
}

TEST_F(ParticleEmitterTest, StopLetsLiveParticlesDieOutAndPlayResumes) {
  ParticleEmitter& emitter = MakeEmitter(50.0f, 1.0f, 1000);
  RunSeconds(0.5);
  emitter.Stop();
  EXPECT_FALSE(emitter.IsPlaying());
  const std::size_t at_stop = emitter.ParticleCount();
  ASSERT_GT(at_stop, 0u);
  RunSeconds(0.3);
  EXPECT_GT(emitter.ParticleCount(), 0u);
  EXPECT_LE(emitter.ParticleCount(), at_stop);
  RunSeconds(0.8);
  // By now 1.1 seconds have passed since the stop, longer than any particle lives.
  EXPECT_EQ(emitter.ParticleCount(), 0u);

  emitter.Play();
  RunSeconds(0.2);
  EXPECT_GT(emitter.ParticleCount(), 0u);
}

TEST_F(ParticleEmitterTest, ParticlesFlyAlongTheEmitterForwardAndFade) {
  ParticleEmitter& emitter = MakeEmitter(100.0f, 2.0f, 1000);
  emitter.speed = 3.0f;
  emitter.Owner().GetTransform().SetLocalPosition({5.0f, 1.0f, 0.0f});
  emitter.Owner().GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +x
  RunSeconds(1.0);
  ASSERT_FALSE(emitter.Particles().empty());
  // The oldest particle has flown farthest, so an error in speed or direction shows most on it. At
  // an age of 1 second it would be at x = 8 with a fade of 0.5.
  const auto oldest = std::max_element(emitter.Particles().begin(), emitter.Particles().end(),
                                       [](const auto& a, const auto& b) { return a.age < b.age; });
  EXPECT_NEAR(oldest->position.x, 5.0f + 3.0f * oldest->age, 0.05f);
  EXPECT_NEAR(oldest->position.y, 1.0f, 1e-4f);
  EXPECT_NEAR(oldest->position.z, 0.0f, 1e-4f);
  EXPECT_NEAR(emitter.Fade(*oldest), 1.0f - oldest->age / 2.0f, 1e-4f);
}

TEST_F(ParticleEmitterTest, TimeScaleZeroHoldsParticlesAndDisablingClearsThem) {
  ParticleEmitter& emitter = MakeEmitter(30.0f, 1.0f, 1000);
  RunSeconds(0.5);
  const std::size_t count = emitter.ParticleCount();
  engine.GetTime().SetScale(0.0f);
  // Twice the lifetime in frames: if particles still aged or were emitted, the count would change.
  RunSeconds(2.0);
  EXPECT_EQ(emitter.ParticleCount(), count);

  const auto& emitters = RenderScene::Get().Emitters();
  EXPECT_NE(std::find(emitters.begin(), emitters.end(), &emitter), emitters.end());
  emitter.Owner().Hide();
  // No frame is run after hiding, so clearing and leaving the scene's list must happen at once.
  EXPECT_EQ(emitter.ParticleCount(), 0u);
  EXPECT_EQ(std::find(emitters.begin(), emitters.end(), &emitter), emitters.end());
}

}  // namespace
}  // namespace fm
