/*
 * Names the world's collision layers and narrows which of them meet, touching only names and
 * matrix entries that need a change.
 */
#include "content/world/WorldLayers.h"

#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace fm {

namespace {

void DefineIfUnnamed(int number, const char* name) {
  if (Layers::LayerToName(number).empty()) Layers::Define(number, name);
}

/// `layer` meets `partner` and no other layer.
void OnlyWith(CollisionMatrix& matrix, int layer, int partner) {
  // Runs over every layer, including `layer` itself, so its objects do not meet each other either.
  for (int other = 0; other < Layers::kCount; ++other) {
    const bool wanted = other == partner;
    if (matrix.Collides(layer, other) != wanted) matrix.SetCollides(layer, other, wanted);
  }
}

}  // namespace

void WorldLayers::Define() {
  DefineIfUnnamed(kVehicles, "Vehicles");
  DefineIfUnnamed(kMarkerReach, "MarkerReach");
  DefineIfUnnamed(kZones, "Zones");
  DefineIfUnnamed(kZoneReach, "ZoneReach");
}

void WorldLayers::ApplyCollisionRules(PhysicsWorld& world) {
  CollisionMatrix& matrix = world.Matrix();
  // kVehicles gets no such call, because vehicles must keep their other collisions.
  OnlyWith(matrix, kMarkerReach, kVehicles);
  OnlyWith(matrix, kZoneReach, kZones);
  OnlyWith(matrix, kZones, kZoneReach);
}

void WorldLayers::ApplyCollisionRules() {
  // Without a current physics world this does nothing.
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) ApplyCollisionRules(*world);
}

}  // namespace fm
