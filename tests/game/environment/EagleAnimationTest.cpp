/*
 * Tests the eagle from two sides: the controller that sets one animator flag per state on a timer,
 * and the built model whose flight follows those flags. The first two tests attach the controller
 * to a plain object and read the result back through the animator or the log. The last one builds
 * the whole bird, forces each state through `AnimTriggers` and measures wing movement and height
 * above the ground over many frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/world/EagleModel.h"
#include "game/environment/EagleControllerHandler.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

// Joins the names of all flags that are on, so two at once give "Idle1+Run" and none gives an
// empty string; neither matches a single expected name, which makes one comparison prove that
// exactly one flag is set.
std::string StateOf(const Animator& animator) {
  std::string on;
  for (const char* name : {"Idle1", "Idle", "Idle2", "Run"}) {
    if (animator.GetBool(name)) on += on.empty() ? name : std::string("+") + name;
  }
  return on;
}

TEST(EagleAnimation, TheStatesCycleEveryTwentyThreeSecondsOfRealTimeAndRunOnWhilePaused) {
  GameHarness game(0.05);
  GameObject& bird = game.GetEngine().CreateObject("Eagle");
  auto& animator = bird.AddComponent<Animator>();
  bird.AddComponent<EagleControllerHandler>();
  game.RunFrames(1);
  // Sampled in the middle of each state, over two whole cycles; the second one paused.
  const struct {
    // The midpoints imply state lengths of 5, 5, 8 and 5 seconds, 23 in total, so the second cycle
    // repeats the first with 23 added: 2.5 becomes 25.5.
    double at;
    const char* state;
  } expected[] = {{2.5, "Idle1"}, {7.5, "Idle"}, {14.0, "Idle2"}, {20.5, "Run"}, {25.5, "Idle1"},
                  {30.5, "Idle"}, {37.0, "Idle2"}, {43.5, "Run"},  {48.5, "Idle1"}};
  double now = 0.0;
  for (const auto& sample : expected) {
    // The scale is set before the run up to the sample, so the stretch from 20.5 s to 25.5 s, with
    // the end of "Run" in it, already passes at scale zero.
    if (sample.at > 23.0) game.GetEngine().GetTime().SetScale(0.0f);
    game.RunSeconds(sample.at - now);
    now = sample.at;
    EXPECT_EQ(StateOf(animator), sample.state) << "at " << sample.at << " s";
  }
}

TEST(EagleAnimation, AnEagleWithoutAnAnimationControllerIsLoggedAndLeftStill) {
  GameHarness game;
  LogCapture log;
  GameObject& bird = game.GetEngine().CreateObject("Eagle");
  bird.AddComponent<EagleControllerHandler>().AnimTriggers(true, false, false, true);
  game.RunFrames(2);
  EXPECT_TRUE(log.Contains("has no animation controller"));
}

TEST(EagleAnimation, TheModelBeatsItsWingsInTheBeatingStatesGlidesInTheOthersAndStaysOverTheGround) {
  GameHarness game;
  GameObject& anchor = game.GetEngine().CreateObject("MyEagle");
  anchor.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  GameObject& bird = BuildEagle(anchor);
  auto* flight = bird.GetComponent<EagleFlight>();
  ASSERT_NE(flight, nullptr);
  // A hill that rises under the loop: the bird must climb over it rather than fly into it.
  flight->ground_height = [](float x, float) { return 2.5f + 0.8f * x; };
  auto* handler = bird.GetComponent<EagleControllerHandler>();
  game.RunFrames(1);

  const auto wing_swing = [&](bool idle1, bool idle, bool idle2, bool run) {
    handler->AnimTriggers(idle1, idle, idle2, run);
    // Two seconds let the wings settle into the new state before measuring, so the previous
    // state's beat does not widen the range.
    game.RunSeconds(2.0);
    float low = 1e9f, high = -1e9f, lowest_clearance = 1e9f;
    for (int frame = 0; frame < 120; ++frame) {
      game.RunFrames(1);
      low = std::min(low, flight->WingAngle());
      high = std::max(high, flight->WingAngle());
      const glm::vec3 at = bird.GetTransform().WorldPosition();
      lowest_clearance = std::min(lowest_clearance, at.y - flight->ground_height(at.x, at.z));
    }
    EXPECT_GE(lowest_clearance, flight->clearance - 1e-3f) << "through the ground";
    return high - low;
  };
  const float glide = wing_swing(true, false, false, false);
  const float slow = wing_swing(false, true, false, false);
  const float soar = wing_swing(false, false, true, false);
  const float hard = wing_swing(false, false, false, true);
  EXPECT_LT(glide, 5.0f);
  EXPECT_LT(soar, 5.0f);
  EXPECT_GT(slow, 40.0f);
  EXPECT_GT(hard, slow) << "running beats harder than idling";
}

}  // namespace
}  // namespace fm
