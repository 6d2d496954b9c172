/*
 * Drives the route pilot with hand-placed poses instead of a physical vehicle and checks the
 * pedals and arrows it answers with. A pilot remembers its progress along the path and which arrow
 * it holds, so the order of Decide calls matters wherever a test reuses one. Target speed, arrival
 * and remaining distance are read after Decide, except for paths too short to drive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/autoplay/RoutePilot.h"

namespace fm {
namespace {

// A straight road north (+z) from the origin; the vehicle's right is +x.
const std::vector<glm::vec2> kStraight{{0.0f, 0.0f}, {0.0f, 100.0f}};

// Makes a consistent pose: `right` is `forward` turned a quarter clockwise, so facing (0, 1) gives
// (1, 0). A negative speed means rolling backwards.
PilotPose At(glm::vec2 position, float speed_kmh, glm::vec2 forward = {0.0f, 1.0f}) {
  PilotPose pose;
  pose.position = position;
  pose.forward = glm::normalize(forward);
  pose.right = {pose.forward.y, -pose.forward.x};
  pose.speed_kmh = speed_kmh;
  return pose;
}

// One pose with the pedals and arrows expected for it; `reverse` also turns the path round, so
// that the vehicle backs down it while still facing north.
struct DecisionCase {
  const char* what;
  PilotPose pose;
  bool reverse;
  bool reckless;
  bool gas, brake, left, right;
};

TEST(RoutePilotTest, DecidesPedalsAndArrowsFromWhereTheVehicleIsAgainstThePath) {
  // Between gas and brake lies a band with neither: 10 km/h gets gas, 21 coasts and 40 brakes. A
  // reckless pilot keeps the gas down even at 40.
  const DecisionCase cases[] = {
      {"on the line and slow: straight on, gas", At({0, 10}, 5), false, false, true, false, false, false},
      {"the road to its right", At({-3, 10}, 10), false, false, true, false, false, true},
      {"the road to its left", At({3, 10}, 10), false, false, true, false, true, false},
      {"facing away to the left of the road", At({0, 10}, 10, {-1, 1}), false, false, true, false, false, true},
      {"far too fast", At({0, 10}, 40), false, false, false, true, false, false},
      {"a little over: coasts", At({0, 10}, 21), false, false, false, false, false, false},
      {"reckless and far too fast: still gas", At({0, 10}, 40), false, true, true, false, false, false},
      {"reckless off the road: still steers", At({-3, 10}, 40), false, true, true, false, false, true},
      // Reversing south down the same road, facing north: the rear goes where the arrows point.
      {"backing, the road to its left", At({2, 90}, -2), true, false, true, false, true, false},
      {"backing, the road to its right", At({-2, 90}, -2), true, false, true, false, false, true},
      {"backing too fast", At({0, 90}, -30), true, false, false, true, false, false},
  };
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.what);
    RoutePilot::Settings settings;
    settings.reverse = c.reverse;
    settings.reckless = c.reckless;
    std::vector<glm::vec2> path = kStraight;
    if (c.reverse) path = {{0.0f, 100.0f}, {0.0f, 0.0f}};
    // A new pilot for each case, so no held arrow or progress carries over from the one before.
    RoutePilot pilot(path, settings);
    const PilotDecision d = pilot.Decide(c.pose);
    EXPECT_EQ(d.gas, c.gas);
    EXPECT_EQ(d.brake, c.brake);
    EXPECT_EQ(d.left, c.left);
    EXPECT_EQ(d.right, c.right);
  }
}

TEST(RoutePilotTest, ArrowIsHeldUntilTheAimIsNearlyAheadAndNotPressedForASmallError) {
  RoutePilot::Settings settings;
  settings.lookahead_metres = 10.0f;
  // With no share for speed, the aim stays exactly 10 m ahead and the angles below depend on the
  // sideways offset alone.
  settings.lookahead_per_kmh = 0.0f;
  RoutePilot pilot(kStraight, settings);
  // Aim 10 m ahead: 1 m sideways is about 5.7 degrees, 0.5 m about 2.9, 0.1 m about 0.6.
  EXPECT_TRUE(pilot.Decide(At({-1.0f, 10}, 10)).right);
  EXPECT_TRUE(pilot.Decide(At({-0.5f, 10}, 10)).right) << "between let-go and press: still held";
  EXPECT_FALSE(pilot.Decide(At({-0.1f, 10}, 10)).right);
  // The same pose as two calls earlier gives the opposite answer, because the arrow was let go in
  // between. Without that gap between press and let-go, the arrow would flicker around one angle.
  EXPECT_FALSE(pilot.Decide(At({-0.5f, 10}, 10)).right) << "and not pressed again for the same small error";
}

TEST(RoutePilotTest, SlowsForASharpBendAndTowardsTheEndAndStopsThere) {
  RoutePilot::Settings settings;
  RoutePilot straight(kStraight, settings);
  straight.Decide(At({0, 10}, 15));
  const float on_straight = straight.TargetSpeed();
  EXPECT_FLOAT_EQ(on_straight, settings.cruise_kmh);

  RoutePilot bend({{0, 0}, {0, 20}, {60, 20}}, settings);
  // Eight metres before a right-angled bend, the target must already be down by more than 5 km/h.
  bend.Decide(At({0, 12}, 15));
  EXPECT_LT(bend.TargetSpeed(), on_straight - 5.0f);

  RoutePilot ending(kStraight, settings);
  // An earlier point is visited first, so the pilot moves along the path as a vehicle would before
  // it is judged 10 m from the end.
  ending.Decide(At({0, 20}, 15));
  ending.Decide(At({0, 90}, 15));
  EXPECT_LT(ending.TargetSpeed(), on_straight * 0.6f);
  EXPECT_TRUE(ending.Decide(At({0, 90}, 15)).brake) << "well over the slowing target";
  EXPECT_FALSE(ending.Arrived());

  // About 1.1 m from the end, half a metre of it sideways, counts as there; the same call brakes
  // and leaves that offset unsteered.
  const PilotDecision last = ending.Decide(At({0.5f, 99}, 4));
  EXPECT_TRUE(ending.Arrived());
  EXPECT_FALSE(last.gas);
  EXPECT_TRUE(last.brake);
  EXPECT_FALSE(last.left || last.right);
}

TEST(RoutePilotTest, PassingTheEndCountsAsArrivedAndAPathThatCrossesItselfIsNotShortCut) {
  RoutePilot overshoot(kStraight, {});
  overshoot.Decide(At({0, 80}, 10));
  // Four metres past the last point, so arrival cannot rest on coming close to the end alone.
  overshoot.Decide(At({0, 104}, 10));
  EXPECT_TRUE(overshoot.Arrived());

  // Out 50 m and back beside the way out: at the start, the way back is close but not taken.
  RoutePilot loop({{0, 0}, {0, 50}, {4, 50}, {4, 0}}, {});
  // (3, 2) is 1 m from the way back and 3 m from the way out. Taking the nearest leg would leave
  // about 2 m to go, while keeping to the start leaves about 102 of the 104 m.
  loop.Decide(At({3, 2}, 5));
  EXPECT_GT(loop.Remaining(), 95.0f);
  EXPECT_FALSE(loop.Arrived());
}

TEST(RoutePilotTest, TooShortAPathIsArrivedAtOnceAndOnlyBrakes) {
  // No point, one point, and two equal points with no length or direction between them: each must
  // count as arrived before any Decide.
  for (const std::vector<glm::vec2>& path :
       {std::vector<glm::vec2>{}, std::vector<glm::vec2>{{1, 1}}, std::vector<glm::vec2>{{1, 1}, {1, 1}}}) {
    RoutePilot pilot(path, {});
    EXPECT_TRUE(pilot.Arrived());
    const PilotDecision d = pilot.Decide(At({0, 0}, 3));
    EXPECT_FALSE(d.gas || d.left || d.right);
    EXPECT_TRUE(d.brake);
  }
}

}  // namespace
}  // namespace fm
