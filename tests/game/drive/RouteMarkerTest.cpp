/*
 * Covers the two components on a route marker. ToggleMiniMap paints the marker in its base colour,
 * and on the first trigger entry it switches to the reached colour, destroys the object that
 * entered and removes itself, so later visitors pass unharmed. SetLayer moves its object to layer
 * 12 when it starts. One test delivers the trigger entry by hand, another moves kinematic bodies
 * through real physics; both run frames because starting and destroying take effect there.
 */
#include <gtest/gtest.h>

#include "game/drive/SetLayer.h"
#include "game/drive/ToggleMiniMap.h"
#include "platform/core/ComponentHooks.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

Material Coloured(glm::vec4 colour) {
  Material m;
  m.color = colour;
  return m;
}

// Differs from the magenta the renderer is created with, so seeing this colour proves that
// ToggleMiniMap painted the marker.
const glm::vec4 kBase{1, 1, 0, 1};
const glm::vec4 kReached{0, 1, 0, 1};

/// A marker as the route maps build it: mesh, trigger box, ToggleMiniMap and SetLayer, complete
/// before its components are created.
ToggleMiniMap& Marker(Engine& engine, glm::vec3 at) {
  engine.BeginCreationBatch();
  GameObject& marker = engine.CreateObject("Marker");
  marker.GetTransform().SetLocalPosition(at);
  marker.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshPrimitives::Box()), Coloured({1, 0, 1, 1}));
  auto& trigger = marker.AddComponent<BoxCollider>();
  // Reaches 2 units from the centre along x, so a token waiting at x = -10 is clear of it and one
  // moved to the origin is inside.
  trigger.size = {4, 2, 4};
  trigger.SetTrigger(true);
  auto& toggle = marker.AddComponent<ToggleMiniMap>();
  toggle.MiniMapBase = Coloured(kBase);
  toggle.MinimapDestination = Coloured(kReached);
  marker.AddComponent<SetLayer>();
  engine.EndCreationBatch();
  return toggle;
}

glm::vec4 ColourOf(const GameObject& marker) { return marker.GetComponent<MeshRenderer>()->material.color; }

TEST(RouteMarkerTest, ChangesOnceUsesUpWhatReachedItAndStopsReacting) {
  GameHarness game;
  ToggleMiniMap& toggle = Marker(game.GetEngine(), {0, 0, 0});
  // Fetched while toggle is still alive. The component removes itself on the first entry, and the
  // toggle reference must not be used after that.
  GameObject& marker = toggle.Owner();
  game.RunFrames(1);
  EXPECT_EQ(ColourOf(marker), kBase);

  GameObject& first = game.GetEngine().CreateObject("Token1");
  GameObject& second = game.GetEngine().CreateObject("Token2");
  // No physics runs in this test, so the entry is delivered directly. Token2 never enters and
  // shows that only the visitor is used up.
  ComponentHooks::TriggerEnter(toggle, first);
  EXPECT_EQ(ColourOf(marker), kReached);
  EXPECT_EQ(marker.GetComponent<ToggleMiniMap>(), nullptr) << "the component removed itself";
  // Destruction waits for the next frame, so the references can still be read here. Afterwards
  // only the ids are good for asking whether the objects live.
  const std::uint64_t first_id = first.Id();
  const std::uint64_t second_id = second.Id();
  game.RunFrames(1);
  EXPECT_FALSE(game.GetEngine().IsAlive(first_id));
  EXPECT_TRUE(game.GetEngine().IsAlive(second_id));
  EXPECT_EQ(marker.GetComponent<MeshRenderer>()->material.color, kReached);
}

TEST(RouteMarkerTest, ABodyDrivingThroughChangesItOnceAndASecondPassFindsItChanged) {
  GameHarness game;
  game.AddPhysics();
  ToggleMiniMap& toggle = Marker(game.GetEngine(), {0, 0, 0});
  GameObject& marker = toggle.Owner();
  auto make_token = [&](const char* name, float x) -> GameObject& {
    GameObject& token = game.GetEngine().CreateObject(name);
    token.GetTransform().SetLocalPosition({x, 0, 0});
    token.AddComponent<BoxCollider>();
    // A kinematic body is not pulled by gravity, so the token stays where the test puts it.
    token.AddComponent<RigidBody>().SetKinematic(true);
    return token;
  };
  GameObject& token = make_token("Token", -10.0f);
  const std::uint64_t token_id = token.Id();
  // The token has to be known to the physics outside the trigger first, so that the move to the
  // origin counts as entering.
  game.RunFrames(2);
  token.GetTransform().SetLocalPosition({0, 0, 0});
  game.RunFrames(3);
  EXPECT_FALSE(game.GetEngine().IsAlive(token_id));
  EXPECT_EQ(ColourOf(marker), kReached);

  GameObject& later = make_token("Later", -10.0f);
  const std::uint64_t later_id = later.Id();
  game.RunFrames(2);
  later.GetTransform().SetLocalPosition({0, 0, 0});
  game.RunFrames(3);
  EXPECT_TRUE(game.GetEngine().IsAlive(later_id)) << "a changed marker uses up nothing";
}

TEST(SetLayerTest, MovesItsObjectToLayer12BeforeTheFirstFrameButNotItsChildren) {
  GameHarness game;
  GameObject& object = game.GetEngine().CreateObject("Marker");
  GameObject& child = object.CreateChild("Child");
  child.SetLayer(3);
  object.AddComponent<SetLayer>();
  // Adding the component changes nothing yet; the move to layer 12 comes with the first frame.
  EXPECT_EQ(object.Layer(), 0);
  game.RunFrames(1);
  EXPECT_EQ(object.Layer(), 12);
  EXPECT_EQ(child.Layer(), 3);
}

TEST(SetLayerTest, AHiddenObjectMovesWhenFirstShown) {
  GameHarness game;
  GameObject& object = game.GetEngine().CreateObject("Marker");
  object.AddComponent<SetLayer>();
  // Hidden before any frame has run, so the component has not started. The start is put off until
  // Show() and the frame after it.
  object.Hide();
  game.RunFrames(2);
  EXPECT_EQ(object.Layer(), 0);
  object.Show();
  game.RunFrames(1);
  EXPECT_EQ(object.Layer(), 12);
}

}  // namespace
}  // namespace fm
