#pragma once

namespace fm {

class Country;
class Engine;

/// The trigger volumes along the roads, each a box reaching from below the ground to above a
/// tractor's chassis (raycast wheels never touch triggers), each but the last with something to see:
///   "FuelStations/FuelStation<n>" with a pump and a child "Refill" (tag "RefillPetrol"),
///   "CargoGates/<location>" (tag "SelectCargo"), a gate across the yard road past the trailer,
///   "MudPatches/Mud<n>" (tag "MudPatch") and "WaterCrossings/Water<n>" (tag "water"),
///   "CacheAds/<location>" on the yard road between the gate and the roads out, which asks for a
///   fresh advert as the tractor passes.
class RoadTriggerBuilder {
 public:
  /// Bottom and height of every trigger box, relative to the ground at its centre.
  static constexpr float kBottom = -0.5f;
  static constexpr float kHeight = 4.0f;

  static void Build(Engine& engine, const Country& country);
};

}  // namespace fm
