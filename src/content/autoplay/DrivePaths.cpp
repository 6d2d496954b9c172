#include "content/autoplay/DrivePaths.h"

#include "content/world/Country.h"

namespace fm {

namespace DrivePaths {

namespace {
/// How far ahead of the staging point the path has to be on the hitch line already.
constexpr float kStraightBeforeStaging = 9.0f;
/// How far the tractor goes straight on before it starts to swing over.
constexpr float kPullOut = 5.0f;
/// The reverse path runs this far past the hitch.
constexpr float kPastHitch = 1.5f;
/// The bay is entered along its length from this far out.
constexpr float kBayRunIn = 10.0f;
constexpr float kIntoBay = 1.0f;
}  // namespace

std::vector<glm::vec2> ToStaging(glm::vec2 from, glm::vec2 forward, const HitchLine& line, float staging) {
  return {from, from + forward * kPullOut, line.At(staging - kStraightBeforeStaging), line.At(staging)};
}

std::vector<glm::vec2> OntoHitch(const HitchLine& line, float from_metres) {
  return {line.At(from_metres), line.At(-kPastHitch)};
}

std::vector<glm::vec2> ToFinish(glm::vec2 from, const Country& country, const std::string& start,
                                const std::string& destination, glm::vec2 finish, glm::vec2 finish_forward) {
  std::vector<glm::vec2> road;
  for (const glm::vec3& p : country.Route(start, destination)) road.push_back({p.x, p.z});
  // Joined where the road passes closest, so a tractor already on its way does not turn back.
  std::size_t join = 0;
  for (std::size_t i = 1; i < road.size(); ++i) {
    if (glm::distance(road[i], from) < glm::distance(road[join], from)) join = i;
  }
  std::vector<glm::vec2> path{from};
  if (!road.empty()) path.insert(path.end(), road.begin() + static_cast<std::ptrdiff_t>(join), road.end());
  path.push_back(finish - finish_forward * kBayRunIn);
  path.push_back(finish + finish_forward * kIntoBay);
  return path;
}

float Length(const std::vector<glm::vec2>& path) {
  float length = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

}  // namespace DrivePaths

}  // namespace fm
