/*
 * Checks 2D overlap in two layers: first the plain test of two convex polygons, then colliders on
 * canvas elements that report entering each other. The fixture sets a long thin beam at the middle
 * of the screen and a box marker above it. The tests turn, scale or switch the beam and run a few
 * frames, after which the enter logs on both objects are read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/builders/UiBuilder.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Overlap2D.h"
#include "platform/ui/PolygonCollider2D.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

using Polygon = std::vector<glm::vec2>;

// Corners go round from min by way of the lower right, counter-clockwise with y up; one case below
// supplies the other winding.
Polygon Square(glm::vec2 min, float size) { return {min, min + glm::vec2(size, 0), min + glm::vec2(size), min + glm::vec2(0, size)}; }

TEST(Overlap2D, ConvexPolygonPairs) {
  // The slanted edge lies on x + y = 4. The square from 2.5, 2.5 starts at a sum of 5 and is clear
  // of it, though inside the triangle's bounding box; the one from 1.5, 1.5 starts at 3 and
  // overlaps.
  const Polygon triangle{{0, 0}, {4, 0}, {0, 4}};
  struct Case {
    const char* what;
    Polygon a, b;
    bool overlap;
  };
  const Case cases[] = {
      {"apart", Square({0, 0}, 1), Square({3, 0}, 1), false},
      {"overlapping", Square({0, 0}, 2), Square({1, 1}, 2), true},
      {"one inside the other", Square({0, 0}, 10), Square({4, 4}, 1), true},
      {"edges touching", Square({0, 0}, 1), Square({1, 0}, 1), true},
      // The boxes' own axes do not separate these; only the triangle's slanted edge does.
      {"past a slanted edge", triangle, Square({2.5f, 2.5f}, 1), false},
      {"across a slanted edge", triangle, Square({1.5f, 1.5f}, 1), true},
      {"clockwise winding", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, Square({1, 1}, 2), true},
      {"a segment is no polygon", {{0, 0}, {5, 5}}, Square({1, 1}, 2), false},
      {"nothing", {}, Square({0, 0}, 1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvexPolygonsOverlap(c.a, c.b), c.overlap) << c.what;
    // The answer must not depend on the order of the two polygons.
    EXPECT_EQ(ConvexPolygonsOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

/// Records what entered its object's 2D collider.
class EnterLog final : public Component {
 public:
  std::vector<std::string> entered;

 protected:
  // Appends without removing repeats, so the size of the list counts the entries.
  void OnTriggerEnter(GameObject& other) override { entered.push_back(other.Name()); }
};

class Collider2DTest : public ::testing::Test {
 protected:
  Collider2DTest() {
    game.AddPresentation();
    canvas = &UiBuilder::Canvas(game.GetEngine(), "Canvas");
    beam = &UiBuilder::Element(*canvas, "Beam", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // A thin sweep pointing right from the middle of the screen.
    polygon = &beam->AddComponent<PolygonCollider2D>();
    // In the beam's own units: 300 long and 10 thick, starting at its origin, so turning the
    // object swings the far end round.
    polygon->points = {{0, -5}, {300, -5}, {300, 5}, {0, 5}};
    beam_log = &beam->AddComponent<EnterLog>();
    // A 40 unit box centred 200 above the middle, so its lower edge is at 180, within reach of the
    // beam's 300.
    marker = &UiBuilder::Element(*canvas, "Marker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {40, 40});
    marker->AddComponent<BoxCollider2D>();
    marker_log = &marker->AddComponent<EnterLog>();
    game.RunFrames(2);
  }

  GameHarness game;
  GameObject* canvas = nullptr;
  GameObject* beam = nullptr;
  GameObject* marker = nullptr;
  PolygonCollider2D* polygon = nullptr;
  EnterLog* beam_log = nullptr;
  EnterLog* marker_log = nullptr;
};

TEST_F(Collider2DTest, ATurningBeamReachesAMarkerAndBothSidesHearOfItOnce) {
  EXPECT_TRUE(beam_log->entered.empty()) << "the marker is straight above, the beam points right";
  beam->GetTransform().SetLocalEulerAngles({0, 0, 45});
  game.RunFrames(2);
  EXPECT_TRUE(beam_log->entered.empty());
  beam->GetTransform().SetLocalEulerAngles({0, 0, 90});
  game.RunFrames(3);
  EXPECT_EQ(beam_log->entered, std::vector<std::string>{"Marker"});
  // Three frames of overlap give one name on each side: entering is reported once, not in each
  // frame.
  EXPECT_EQ(marker_log->entered, std::vector<std::string>{"Beam"});
}

TEST_F(Collider2DTest, ScaleStretchesTheOutlineAndADisabledColliderReportsNothingUntilEnabledAgain) {
  beam->GetTransform().SetLocalEulerAngles({0, 0, 90});
  // Half of 300 is 150, which is 30 short of the marker's lower edge at 180.
  beam->GetTransform().SetLocalScale({0.5f, 1.0f, 1.0f});
  polygon->SetEnabled(false);
  game.RunFrames(3);
  EXPECT_TRUE(beam_log->entered.empty()) << "half as long, and off";
  polygon->SetEnabled(true);
  game.RunFrames(3);
  EXPECT_TRUE(beam_log->entered.empty()) << "half as long it stops short of the marker";
  beam->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  game.RunFrames(3);
  EXPECT_EQ(beam_log->entered.size(), 1u);
  // Switching off ends the contact, so the same overlap counts as a new entry afterwards, with
  // neither object having moved.
  polygon->SetEnabled(false);
  game.RunFrames(2);
  polygon->SetEnabled(true);
  game.RunFrames(2);
  EXPECT_EQ(beam_log->entered.size(), 2u) << "switched off and on, it enters again";
}

}  // namespace
}  // namespace fm
