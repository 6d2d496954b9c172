/*
 * Checks the paths the scripted driver follows: out to a staging point, back onto the hitch, and
 * along the road into the destination's bay. The hitch paths use a made-up line, while the road
 * path is checked against the shipped country. The checks are on ends, directions and lengths, not
 * on every point.
 */
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/autoplay/DrivePaths.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"

namespace fm {
namespace {

const Country& ShippedCountry() {
  // Static, so the content is loaded once and outlives the reference handed out.
  static const GameContent content = GameContent::Load(FURROWMARK_CONTENT_DIR);
  return content.country->Get();
}

TEST(DrivePathsTest, StagingEndsStraightOnTheHitchLineAndBackingInRunsDownItPastTheHitch) {
  // The line runs towards -z from (10, 20). The tractor at (22, 17) stands 12 m beside it and only
  // 3 m out, so it must move across as well as along to reach 17 m.
  const HitchLine line{{10.0f, 20.0f}, {0.0f, -1.0f}};
  const std::vector<glm::vec2> staging = DrivePaths::ToStaging({22.0f, 17.0f}, {0.0f, -1.0f}, line, 17.0f);
  ASSERT_GE(staging.size(), 3u);
  EXPECT_EQ(staging.front(), glm::vec2(22.0f, 17.0f));
  EXPECT_EQ(staging.back(), line.At(17.0f));
  const glm::vec2 last_leg = glm::normalize(staging.back() - staging[staging.size() - 2]);
  EXPECT_NEAR(glm::dot(last_leg, line.out), 1.0f, 1e-4f) << "the last leg lies along the line, away from the trailer";

  const std::vector<glm::vec2> back = DrivePaths::OntoHitch(line, 17.0f);
  EXPECT_EQ(back.front(), line.At(17.0f));
  // A negative projection on `out` puts the end on the trailer's side of the hitch, so reversing
  // does not stop short of it.
  EXPECT_LT(glm::dot(back.back() - line.hitch, line.out), 0.0f) << "it ends beyond the hitch";
}

TEST(DrivePathsTest, TheWayToTheFinishJoinsTheRoadWhereTheTractorIsAndEndsInTheBay) {
  const Country& country = ShippedCountry();
  const std::vector<glm::vec3> road = country.Route("OldMill", "RiverBend");
  ASSERT_GT(road.size(), 20u);
  const glm::vec2 midway{road[road.size() / 2].x, road[road.size() / 2].z};
  const CountryLocation* destination = country.FindLocation("RiverBend");
  ASSERT_NE(destination, nullptr);
  const GroundPose& bay = destination->finishes.front();
  const glm::vec2 in = HeadingDirection(bay.heading);

  const std::vector<glm::vec2> path = DrivePaths::ToFinish(midway, country, "OldMill", "RiverBend", bay.position, in);
  EXPECT_EQ(path.front(), midway);
  EXPECT_LT(glm::distance(path[1], midway), 5.0f) << "no turning back to the start";
  std::vector<glm::vec2> rest;
  // The road from the midpoint on, measured flat like the path, gives the length to compare with;
  // 60 m is allowed for the bay.
  for (std::size_t i = road.size() / 2; i < road.size(); ++i) rest.push_back({road[i].x, road[i].z});
  EXPECT_LT(DrivePaths::Length(path), DrivePaths::Length(rest) + 60.0f) << "the rest of the road and the bay";
  EXPECT_NEAR(glm::dot(path.back() - bay.position, in), 1.0f, 1e-3f) << "a little into the bay";

  // Without a road between the two the tractor heads straight for the bay.
  const std::vector<glm::vec2> lost = DrivePaths::ToFinish(midway, country, "Nowhere", "RiverBend", bay.position, in);
  EXPECT_EQ(lost.size(), 3u);
}

}  // namespace
}  // namespace fm
