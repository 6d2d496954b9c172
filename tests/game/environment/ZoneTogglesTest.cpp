/*
 * Tests two components that react when a body tagged "Player" enters or leaves a trigger box:
 * `ObjectsToggle` shows and hides the zone's first child, and `EnvToggle` creates and destroys a
 * piece from a template found by the zone's name. Tests move kinematic bodies between two fixed
 * points and run frames so that physics reports the crossings. Hiding waits for the end of the
 * frame, which is why a watcher on the zone and a slower frame rate are used to look at what
 * happens within one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/environment/EnvToggle.h"
#include "game/environment/ObjectsToggle.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// Moves its body to the next of `positions` after each physics step, so a test can leave and
/// come back within one frame.
class StepMover final : public Component {
 public:
  std::vector<glm::vec3> positions;

 protected:
  void OnPhysicsStep() override {
    // Uses up one position per physics step and leaves the body where it is once the list has run
    // out.
    if (next_ < positions.size()) GetTransform().SetLocalPosition(positions[next_++]);
  }

 private:
  std::size_t next_ = 0;
};

/// Notes the zone's exits and whether the zone's first child was still shown at each.
class ExitWatcher final : public Component {
 public:
  int exits = 0;
  int enters = 0;
  bool child_shown_at_exit = false;

 protected:
  void OnTriggerEnter(GameObject&) override { ++enters; }
  void OnTriggerExit(GameObject&) override {
    ++exits;
    // Holds the answer for the latest exit only. The child count is checked first because some
    // watched zones have no children.
    child_shown_at_exit = Owner().ChildCount() > 0 && Owner().Child(0).ActiveSelf();
  }
};

// Zones are boxes of size 10 around the origin and so reach 5 to each side, which puts x = 30 well
// clear of them.
constexpr glm::vec3 kInside{0, 0, 0};
constexpr glm::vec3 kOutside{30, 0, 0};

class ZoneTogglesTest : public ::testing::Test {
 protected:
  explicit ZoneTogglesTest(double frame_seconds = 1.0 / 60.0) : game(frame_seconds) { game.AddPhysics(); }

  GameObject& Zone(const std::string& name) {
    // For `EnvToggle` the name is also the key: a zone called "Zone7" looks up the template
    // "GamePlay/Zone7".
    GameObject& zone = game.GetEngine().CreateObject(name);
    auto& trigger = zone.AddComponent<BoxCollider>();
    trigger.size = {10, 10, 10};
    trigger.SetTrigger(true);
    return zone;
  }

  GameObject& Body(const std::string& tag, glm::vec3 at = kOutside) {
    GameObject& body = game.GetEngine().CreateObject(tag + "Body");
    body.SetTag(tag);
    body.GetTransform().SetLocalPosition(at);
    body.AddComponent<BoxCollider>();
    // A kinematic body is not moved by gravity or contacts, so it stays exactly where the test
    // puts it.
    body.AddComponent<RigidBody>().SetKinematic(true);
    return body;
  }

  void MoveTo(GameObject& body, glm::vec3 at) {
    body.GetTransform().SetLocalPosition(at);
    // The crossing has to be picked up by a physics step and the hiding done at the end of the
    // frame, so a move is followed by two frames before anything is checked.
    game.RunFrames(2);
  }

  GameHarness game;
};

TEST_F(ZoneTogglesTest, SceneryIsShownWhileThePlayerIsInsideAndHiddenAfterTheFrameItLeaves) {
  GameObject& zone = Zone("Pasture");
  GameObject& scenery = zone.CreateChild("Animals");
  GameObject& second = zone.CreateChild("NotTouched");
  scenery.Hide();
  zone.AddComponent<ObjectsToggle>();
  auto& watcher = zone.AddComponent<ExitWatcher>();
  GameObject& player = Body("Player");
  game.RunFrames(2);

  MoveTo(player, kInside);
  EXPECT_TRUE(scenery.ActiveSelf());
  MoveTo(player, kOutside);
  EXPECT_EQ(watcher.exits, 1);
  EXPECT_TRUE(watcher.child_shown_at_exit) << "hidden at the end of the frame, not at once";
  EXPECT_FALSE(scenery.ActiveSelf());
  EXPECT_TRUE(second.ActiveSelf()) << "only the first child is the zone's";
}

TEST_F(ZoneTogglesTest, OnlyCollidersTaggedPlayerCount) {
  GameObject& zone = Zone("Pasture");
  GameObject& scenery = zone.CreateChild("Animals");
  scenery.Hide();
  zone.AddComponent<ObjectsToggle>();
  // With a template registered, a missing piece can only mean that the body was turned away, not
  // that there was nothing to create.
  game.GetEngine().Templates().Register("GamePlay/Meadow", [](Engine& e) -> GameObject& { return e.CreateObject("Piece"); });
  // Both zones lie at the origin, so a single move takes the body into the two of them.
  GameObject& meadow = Zone("Meadow");
  auto& env = meadow.AddComponent<EnvToggle>();
  auto& watcher = meadow.AddComponent<ExitWatcher>();
  // "player" in lower case shows that the tag comparison is case-sensitive.
  for (const char* tag : {"Untagged", "Cargo", "player", "Anchor"}) {
    SCOPED_TRACE(tag);
    GameObject& body = Body(tag);
    game.RunFrames(1);
    const int enters = watcher.enters;
    MoveTo(body, kInside);
    EXPECT_EQ(watcher.enters, enters + 1) << "the body did reach the zone";
    EXPECT_FALSE(scenery.ActiveSelf());
    EXPECT_EQ(env.Piece(), nullptr);
    EXPECT_EQ(game.Find("Piece"), nullptr);
    // Clears the zones so that the next tag's entry is counted on its own.
    game.GetEngine().Destroy(body);
    game.RunFrames(1);
  }
}

TEST_F(ZoneTogglesTest, AZoneWithoutChildrenIgnoresThePlayer) {
  GameObject& zone = Zone("Bare");
  zone.AddComponent<ObjectsToggle>();
  GameObject& player = Body("Player");
  game.RunFrames(1);
  // There is no first child to show or hide; the zone must get through both events without
  // touching itself instead.
  MoveTo(player, kInside);
  MoveTo(player, kOutside);
  EXPECT_EQ(zone.ChildCount(), 0u);
  EXPECT_TRUE(zone.ActiveSelf());
}

// Longer frames hold several physics steps, which lets a body leave and return before the
// end-of-frame hiding is carried out.
class ZoneTogglesInLongFramesTest : public ZoneTogglesTest {
 protected:
  // Three physics steps a frame.
  ZoneTogglesInLongFramesTest() : ZoneTogglesTest(0.06) {}
};

TEST_F(ZoneTogglesInLongFramesTest, LeavingAndComingBackWithinOneFrameKeepsTheSceneryShown) {
  GameObject& zone = Zone("Pasture");
  GameObject& scenery = zone.CreateChild("Animals");
  scenery.Hide();
  zone.AddComponent<ObjectsToggle>();
  auto& watcher = zone.AddComponent<ExitWatcher>();
  GameObject& player = Body("Player", kInside);
  game.RunFrames(2);
  ASSERT_TRUE(scenery.ActiveSelf());

  // Out after the first step, back in after the second: an exit and an entry in one frame.
  auto& mover = player.AddComponent<StepMover>();
  // The mover acts after each step: step one ends with the body outside, step two reports the exit
  // and ends with it inside, and step three reports the entry. With fewer steps the entry would
  // fall into a later frame.
  mover.positions = {kOutside, kInside};
  const int enters = watcher.enters;
  game.RunFrames(1);
  EXPECT_EQ(watcher.exits, 1);
  EXPECT_EQ(watcher.enters, enters + 1);
  EXPECT_TRUE(scenery.ActiveSelf());
  // The extra frames would reveal a hide that was only delayed and not cancelled by the return.
  game.RunFrames(3);
  EXPECT_TRUE(scenery.ActiveSelf());
}

TEST_F(ZoneTogglesTest, APieceIsCreatedOnEntryOnlyOnceAndDestroyedOnExit) {
  int made = 0;
  game.GetEngine().Templates().Register("GamePlay/Zone7", [&made](Engine& e) -> GameObject& {
    ++made;
    GameObject& piece = e.CreateObject("Zone7Piece");
    // Built hidden on purpose, so that the piece is visible only if the zone itself shows it.
    piece.Hide();
    return piece;
  });
  GameObject& zone = Zone("Zone7");
  auto& env = zone.AddComponent<EnvToggle>();
  GameObject& player = Body("Player");
  GameObject& second = Body("Player");
  game.RunFrames(1);
  EXPECT_EQ(made, 0);

  MoveTo(player, kInside);
  ASSERT_EQ(made, 1);
  GameObject* piece = env.Piece();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->ActiveSelf()) << "shown even when the template builds it hidden";
  MoveTo(second, kInside);
  EXPECT_EQ(made, 1) << "a second entry while inside creates nothing";
  EXPECT_EQ(env.Piece(), piece);

  // The id is taken while the piece exists, because the pointer must not be followed once the
  // piece is destroyed.
  const std::uint64_t id = piece->Id();
  // The second player body is still inside, yet this one exit removes the piece. The second body's
  // own exit then finds nothing left to remove, and the next entry makes a new piece, the second
  // in all.
  MoveTo(player, kOutside);
  EXPECT_FALSE(game.GetEngine().IsAlive(id));
  EXPECT_EQ(env.Piece(), nullptr);
  MoveTo(second, kOutside);
  MoveTo(player, kInside);
  EXPECT_EQ(made, 2);
  EXPECT_NE(env.Piece(), nullptr);
}

TEST_F(ZoneTogglesTest, APieceGoesWithItsZone) {
  game.GetEngine().Templates().Register("GamePlay/Zone3", [](Engine& e) -> GameObject& { return e.CreateObject("Zone3Piece"); });
  GameObject& zone = Zone("Zone3");
  auto& env = zone.AddComponent<EnvToggle>();
  GameObject& player = Body("Player");
  game.RunFrames(1);
  MoveTo(player, kInside);
  ASSERT_NE(env.Piece(), nullptr);
  const std::uint64_t id = env.Piece()->Id();
  // The player is still inside, so no movement out of the zone triggers the clean-up; the piece
  // has to go because the zone does.
  game.GetEngine().Destroy(zone);
  game.RunFrames(2);
  EXPECT_FALSE(game.GetEngine().IsAlive(id));
}

TEST_F(ZoneTogglesTest, AZoneWithoutATemplateLogsAndStaysEmpty) {
  GameObject& zone = Zone("Nowhere");
  auto& env = zone.AddComponent<EnvToggle>();
  GameObject& player = Body("Player");
  game.RunFrames(1);
  // Capturing starts after the zone's first frame, so the message must come from the player's
  // entry and not from the setup.
  LogCapture log;
  MoveTo(player, kInside);
  EXPECT_EQ(env.Piece(), nullptr);
  EXPECT_TRUE(log.Contains("GamePlay/Nowhere"));
  // Leaving must also work when the entry created no piece to destroy.
  MoveTo(player, kOutside);
  EXPECT_EQ(env.Piece(), nullptr);
}

}  // namespace
}  // namespace fm
