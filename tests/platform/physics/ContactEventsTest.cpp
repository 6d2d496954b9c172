/*
 * Checks which events colliders send, to whom and how often, and which layers and triggers
 * collisions and raycasts take notice of. EventRecorder components on the objects write down what
 * they receive, and the tests compare these lists after a number of steps of 0.02 s. A trigger
 * pair is followed through enter, stay and exit, including exits caused by disabling or destroying
 * one side. Objects whose layer is changed after creation have their body switched off and on
 * again before the layer is relied upon.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "EventRecorder.h"
#include "PhysicsTestScene.h"

namespace fm {
namespace {

class ContactEventsTest : public ::testing::Test {
 protected:
  /// A 2 m trigger cube at the origin with a recorder.
  EventRecorder& Pad() {
    GameObject& pad = scene.engine.CreateObject("Pad");
    pad.SetTag("Checkpoint");
    auto& box = pad.AddComponent<BoxCollider>();
    box.size = glm::vec3(2.0f);
    box.SetTrigger(true);
    return pad.AddComponent<EventRecorder>();
  }
  /// A weightless body with a child collider, moving at `speed` along x from x = -3.
  RigidBody& Cart(float speed) {
    // Collider and body sit on different objects on purpose: the hull has the shape, the cart has
    // the body. Each has its own recorder, so a test can see that both are told.
    GameObject& cart = scene.engine.CreateObject("Cart");
    cart.SetTag("Vehicle");
    cart.GetTransform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
    GameObject& hull = cart.CreateChild("Hull");
    hull.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
    hull.AddComponent<EventRecorder>();
    RigidBody& body = cart.AddComponent<RigidBody>();
    cart.AddComponent<EventRecorder>();
    body.SetLinearVelocity({speed, 0.0f, 0.0f});
    return body;
  }

  PhysicsTestScene scene;
};

TEST_F(ContactEventsTest, TriggerEntersOnceStaysEachStepAndExitsToBothSidesAndTheParentBody) {
  scene.physics.SetGravity(glm::vec3(0.0f));
  EventRecorder& pad = Pad();
  RigidBody& cart = Cart(5.0f);
  EventRecorder& hull = *cart.Owner().FindChild("Hull")->GetComponent<EventRecorder>();
  EventRecorder& body = *cart.Owner().GetComponent<EventRecorder>();
  // 5 m/s through a 2 m pad with a 0.5 m hull: inside for 2.5 m, 25 steps.
  scene.RunSteps(100);
  // The pad and the hull touch from x = -1.25 to 1.25. The step that enters is not also a stay,
  // which leaves about 24 stays out of 25 steps.
  for (const EventRecorder* r : {&hull, &body}) {
    EXPECT_EQ(r->Count("enter:Pad"), 1);
    EXPECT_EQ(r->Count("exit:Pad"), 1);
    EXPECT_NEAR(r->Count("stay:Pad"), 24, 2);
    EXPECT_EQ(r->events.front(), "enter:Pad");
    EXPECT_EQ(r->events.back(), "exit:Pad");
    EXPECT_EQ(r->other_tags.front(), "Checkpoint");
  }
  EXPECT_EQ(pad.Count("enter:Hull"), 1);
  EXPECT_EQ(pad.Count("exit:Hull"), 1);
  EXPECT_EQ(pad.Count("stay:Hull"), hull.Count("stay:Pad"));
  // The pad is told about the hull, the object with the collider, and not about the cart above it;
  // otherwise the tag would be "Vehicle".
  EXPECT_EQ(pad.other_tags.front(), "Untagged");
  // Triggers push nothing.
  EXPECT_NEAR(cart.LinearVelocity().x, 5.0f, 1e-4f);
}

TEST(ContactEventsExitTest, TriggerExitsWhenEitherSideLeavesTheWorldWhileInside) {
  struct Case {
    const char* name;
    int what;  // 0 disable the pad collider, 1 disable the cart's object, 2 destroy the hull
  };
  // Pad and cart overlap from the start and nothing moves, so an exit can only come from the
  // change made in the case.
  for (const Case c : {Case{"disable pad", 0}, Case{"deactivate cart", 1}, Case{"destroy hull", 2}}) {
    SCOPED_TRACE(c.name);
    PhysicsTestScene local;
    local.physics.SetGravity(glm::vec3(0.0f));
    GameObject& pad_object = local.engine.CreateObject("Pad");
    auto& pad_box = pad_object.AddComponent<BoxCollider>();
    pad_box.size = glm::vec3(2.0f);
    pad_box.SetTrigger(true);
    EventRecorder& pad = pad_object.AddComponent<EventRecorder>();
    GameObject& cart = local.engine.CreateObject("Cart");
    GameObject& hull = cart.CreateChild("Hull");
    hull.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
    cart.AddComponent<RigidBody>();
    EventRecorder& body = cart.AddComponent<EventRecorder>();
    local.RunSteps(3);
    ASSERT_EQ(pad.Count("enter:Hull"), 1);
    if (c.what == 0) pad_box.SetEnabled(false);
    if (c.what == 1) cart.SetActive(false);
    if (c.what == 2) local.engine.DestroyImmediate(hull);
    local.RunSteps(3);
    EXPECT_EQ(pad.Count("exit:Hull"), 1);
    // A deactivated cart's own recorder is left out; in that case only the pad is expected to hear
    // of the exit.
    if (c.what != 1) {
      EXPECT_EQ(body.Count("exit:Pad"), 1);
    }
    // Still one: the change must not make the pair enter a second time.
    EXPECT_EQ(pad.Count("enter:Hull"), 1);
  }
}

TEST_F(ContactEventsTest, ATurnedTriggerBoxIsEnteredOnlyWhereItIsNotWhereItsBoundsReach) {
  scene.physics.SetGravity(glm::vec3(0.0f));
  EventRecorder& pad = Pad();
  pad.GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
  // A carried frame of two small boxes; only the first one goes where the pad is.
  GameObject& probe = scene.engine.CreateObject("Probe");
  GameObject& near_box = probe.CreateChild("NearBox");
  near_box.AddComponent<BoxCollider>().size = glm::vec3(0.2f);
  GameObject& far_box = probe.CreateChild("FarBox");
  // FarBox belongs to the same body but stays clear of the pad along the whole path. Events must
  // therefore be worked out for each collider, not for the body as a whole.
  far_box.GetTransform().SetLocalPosition({3.0f, 0.0f, 3.0f});
  far_box.AddComponent<BoxCollider>().size = glm::vec3(0.2f);
  probe.AddComponent<RigidBody>().SetKinematic(true);
  const struct {
    glm::vec3 at;
    const char* expected;  // the pad's first event after the move, "" for none
  } path[] = {
      // Beside the pad's corner, inside its bounds: the turned face is 0.56 m away.
      {{1.2f, 0.0f, 1.2f}, ""},
      {{0.75f, 0.0f, 0.75f}, "enter:NearBox"},
      {{0.6f, 0.0f, 0.6f}, "stay:NearBox"},
      {{1.2f, 0.0f, 1.2f}, "exit:NearBox"},
      {{-1.2f, 0.0f, 0.0f}, "enter:NearBox"},  // through a face: inside by 0.31 m
  };
  for (const auto& step : path) {
    SCOPED_TRACE(::testing::Message() << "at " << step.at.x << ", " << step.at.z);
    // Index of the first event the move will cause. The two steps may add more, such as a stay
    // after the enter, but only this one is compared.
    const std::size_t before = pad.events.size();
    probe.GetTransform().SetLocalPosition(step.at);
    scene.RunSteps(2);
    const std::string first = pad.events.size() > before ? pad.events[before] : "";
    EXPECT_EQ(first, step.expected);
  }
  EXPECT_EQ(pad.Count("enter:FarBox"), 0);
}

TEST_F(ContactEventsTest, CollisionEnterReportsContactsAndImpactSpeedOnce) {
  GameObject& ground = scene.Ground();
  ground.SetTag("Field");
  EventRecorder& ground_events = ground.AddComponent<EventRecorder>();
  RigidBody& box = scene.Box("Crate", {0.0f, 5.5f, 0.0f});
  EventRecorder& box_events = box.Owner().AddComponent<EventRecorder>();
  scene.RunSteps(200);
  // Resting on the ground for the remaining steps must not report further enters. As an assertion
  // it also guards the call to front() below.
  ASSERT_EQ(box_events.collisions.size(), 1u);
  const Collision& hit = box_events.collisions.front();
  EXPECT_EQ(hit.other, &ground);
  EXPECT_EQ(box_events.other_tags.front(), "Field");
  EXPECT_GE(hit.contact_count, 1);
  // A 5 m drop lands at about sqrt(2 g h) = 9.9 m/s.
  EXPECT_NEAR(hit.relative_speed, std::sqrt(2.0f * 9.81f * 5.0f), 0.5f);
  ASSERT_EQ(ground_events.collisions.size(), 1u);
  EXPECT_EQ(ground_events.collisions.front().other, &box.Owner());
  // Both sides get the same impact speed, measured before the contact stopped the crate.
  EXPECT_FLOAT_EQ(ground_events.collisions.front().relative_speed, hit.relative_speed);
}

TEST_F(ContactEventsTest, CollisionMatrixMasksALayerPairByName) {
  Layers::Define(8, "Ghosts");
  scene.physics.Matrix().SetCollides("Ghosts", "Default", false);
  scene.Ground();
  RigidBody& solid = scene.Box("Solid", {-2.0f, 2.0f, 0.0f});
  RigidBody& ghost = scene.Box("Ghost", {2.0f, 2.0f, 0.0f});
  // The body was created on the default layer. Switching it off and on after the change brings it
  // back into the world under layer 8.
  ghost.Owner().SetLayer(8);
  ghost.SetEnabled(false);
  ghost.SetEnabled(true);
  scene.RunSteps(100);
  EXPECT_NEAR(solid.GetTransform().WorldPosition().y, 0.5f, 0.02f);
  // Two seconds of falling take the ghost about 19.6 m down, while the solid box rests with its
  // centre half a metre above the ground.
  EXPECT_LT(ghost.GetTransform().WorldPosition().y, -5.0f);
  // Turning the pair back on takes effect on bodies already in the world.
  scene.physics.Matrix().SetCollides(8, 0, true);
  RigidBody& late = scene.Box("Late", {2.0f, 2.0f, 5.0f});
  late.Owner().SetLayer(8);
  late.SetEnabled(false);
  late.SetEnabled(true);
  scene.RunSteps(100);
  EXPECT_NEAR(late.GetTransform().WorldPosition().y, 0.5f, 0.02f);
  // A name that no layer has is refused with false.
  EXPECT_FALSE(scene.physics.Matrix().SetCollides("Ghosts", "NoSuchLayer", false));
}

TEST_F(ContactEventsTest, RaycastSkipsTriggersAndMaskedLayersAndReportsTheHit) {
  scene.Ground();
  // The pad now hangs in the path of the first ray, which must pass through it because it is a
  // trigger.
  Pad().Owner().GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  RigidBody& crate = scene.Box("Crate", {5.0f, 0.5f, 0.0f});
  crate.Owner().SetLayer(3);
  crate.SetEnabled(false);
  crate.SetEnabled(true);
  scene.RunSteps(1);
  RaycastHit hit;
  ASSERT_TRUE(scene.physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, hit));
  EXPECT_EQ(hit.object->Name(), "Ground");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  // The ground has a collider but no rigid body, so the hit carries a collider and an object only.
  EXPECT_EQ(hit.body, nullptr);
  ASSERT_TRUE(scene.physics.Raycast({5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, hit));
  EXPECT_EQ(hit.body, &crate);
  EXPECT_EQ(hit.collider, crate.Owner().GetComponent<BoxCollider>());
  // The mask has every bit set except that of layer 3, the crate's, so the same ray goes on to the
  // ground.
  ASSERT_TRUE(scene.physics.Raycast({5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, hit, ~(1u << 3)));
  EXPECT_EQ(hit.object->Name(), "Ground");
  // Five metres from y = 10 end at y = 5, short of the ground.
  EXPECT_FALSE(scene.physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 5.0f, hit));
}

}  // namespace
}  // namespace fm
