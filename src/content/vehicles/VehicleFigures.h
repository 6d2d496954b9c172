#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

/// One tractor as the content describes it: its place in the showroom and how it is built and drives.
struct TractorFigures {
  std::string name = "Tractor";
  int price = 0;
  bool owned = false;
  float mass = 3800.0f;
  /// km/h.
  float top_speed = 30.0f;
  /// N·m at the flywheel.
  float engine_torque = 420.0f;
  float max_rpm = 2300.0f;
  float fuel_capacity = 60.0f;
  float fuel_consumption = 0.55f;
  /// Added to a start point's height when the tractor is placed.
  float height_offset = 0.3f;
  float wheelbase = 2.5f;
  float track = 1.75f;
  float front_wheel_radius = 0.5f;
  float rear_wheel_radius = 0.8f;
  glm::vec3 body_color{0.75f, 0.12f, 0.1f};
  glm::vec3 cab_color{0.2f, 0.2f, 0.22f};
  bool closed_cab = true;
  glm::vec3 rim_color{0.85f, 0.75f, 0.2f};
  /// Extra tyres outside the rear wheels.
  bool dual_rear_wheels = false;
  /// A stack of weights on the front of the frame.
  bool front_weights = false;
  /// A flashing-lamp dome on the cab roof.
  bool beacon = false;
  /// A pair of work lamps on the front edge of the cab roof, lit at night with the head lamps.
  bool work_lamps = false;
};

struct TrailerFigures {
  /// "animal", "flatbed" or "tipper".
  std::string kind = "flatbed";
  float mass = 1200.0f;
  /// The bed, metres.
  float length = 4.6f;
  float width = 2.2f;
  float wheel_radius = 0.42f;
  int axles = 1;
  /// Height of the sides above the bed.
  float sides = 0.3f;
  glm::vec3 color{0.3f, 0.3f, 0.32f};
  /// Added to a trailer point's height when the trailer is placed.
  float ydiff = 0.05f;
};

/// Every tractor and trailer of vehicles.json, in template order ("Vehicle (1)" first).
struct VehicleFigures {
  std::vector<TractorFigures> tractors;
  std::vector<TrailerFigures> trailers;

  /// A missing or damaged file is logged; entries keep their defaults where a value is bad, and
  /// at least one tractor and one trailer always exist.
  static VehicleFigures Load(const std::filesystem::path& folder);
};

}  // namespace fm
