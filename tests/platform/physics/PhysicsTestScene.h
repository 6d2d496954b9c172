/*
 * Sets up an engine with a physics world on a clock that advances by a fixed amount per frame, so
 * results do not depend on real time. Tests place objects with Ground and Box, then move time on
 * with RunSteps.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace fm {

/// An engine on the virtual clock with a physics world and helpers to place bodies.
class PhysicsTestScene {
 public:
  /// One physics step per frame unless told otherwise.
  explicit PhysicsTestScene(double frame_seconds = 1.0 / 50.0)
      : engine(std::make_unique<VirtualClock>(frame_seconds)), physics(engine) {}

  // Counts frames: they equal physics steps only at the default frame time.
  void RunSteps(int steps) {
    for (int i = 0; i < steps; ++i) engine.RunFrame();
  }
  // `y` is the height of the top surface: the slab is 1 m thick, so its centre lies half a metre
  // lower.
  GameObject& Ground(float y = 0.0f) {
    GameObject& ground = engine.CreateObject("Ground");
    ground.GetTransform().SetLocalPosition({0.0f, y - 0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {200.0f, 1.0f, 200.0f};
    return ground;
  }
  RigidBody& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), float mass = 1.0f) {
    GameObject& object = engine.CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    engine.BeginCreationBatch();
    object.AddComponent<BoxCollider>().size = size;
    RigidBody& body = object.AddComponent<RigidBody>();
    body.SetMass(mass);
    engine.EndCreationBatch();
    return body;
  }

  // Declared first because the physics world is built from it and must be destroyed before it.
  Engine engine;
  PhysicsWorld physics;
};

}  // namespace fm
