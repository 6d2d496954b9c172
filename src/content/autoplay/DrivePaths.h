#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

class Country;

/// The trailer's hitch on the ground and the way its drawbar points (away from the trailer):
/// the line a tractor backs in along.
struct HitchLine {
  glm::vec2 hitch{0.0f};
  glm::vec2 out{0.0f, 1.0f};

  glm::vec2 At(float metres_out) const { return hitch + out * metres_out; }
};

/// The paths the scripted driver follows, on the ground plane (world x, z).
namespace DrivePaths {

/// Forward from where the tractor stands to `staging` metres out on the hitch line, joining the
/// line well before that so the tractor ends up straight on it with its back to the hitch.
std::vector<glm::vec2> ToStaging(glm::vec2 from, glm::vec2 forward, const HitchLine& line, float staging);
/// Backwards along the hitch line from `from_metres` out to a little past the hitch, so the
/// tractor keeps pushing until the two meet.
std::vector<glm::vec2> OntoHitch(const HitchLine& line, float from_metres);
/// From `from` onto the road from the start to the destination (where it passes closest), along
/// it to the destination's centre, then into the parking bay at `finish` (facing `finish_forward`,
/// the way in). Just `from` and the bay when the country has no road between the two.
std::vector<glm::vec2> ToFinish(glm::vec2 from, const Country& country, const std::string& start,
                                const std::string& destination, glm::vec2 finish, glm::vec2 finish_forward);
/// Length of a path in metres.
float Length(const std::vector<glm::vec2>& path);

}  // namespace DrivePaths

}  // namespace fm
