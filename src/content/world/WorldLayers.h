#pragma once

namespace fm {

class PhysicsWorld;

/// The object layers of the drive's world and which of them meet in the physics:
///   12 "Vehicles": route markers (and the coupled trailer); drawn by the mini map's marker pass.
///   14 "MarkerReach": the tractor's marker token; touches layer 12 only.
///   15 "Zones": streaming and scenery zones; touched by the zone reach only.
///   16 "ZoneReach": the tractor's one "Player" collider for the zones; touches layer 15 only.
/// Keeping the zones off every other layer means trailers and cargo never pair with them.
struct WorldLayers {
  static constexpr int kVehicles = 12;
  static constexpr int kMarkerReach = 14;
  static constexpr int kZones = 15;
  static constexpr int kZoneReach = 16;

  /// Names the layers that are not named yet.
  static void Define();
  /// Sets the pairs above in `world`'s collision matrix; changes nothing that is already so.
  static void ApplyCollisionRules(PhysicsWorld& world);
  /// The same for the physics of the current run, if there is one.
  static void ApplyCollisionRules();
};

}  // namespace fm
