#include <gtest/gtest.h>

#include "content/autoplay/RamTargets.h"

namespace fm {
namespace {

TEST(RamTargetsTest, PicksTreesBesideThePathInOrderSpacedAndAwayFromBothEnds) {
  // A straight 1 km road north, then 200 m east.
  const std::vector<glm::vec2> path{{0, 0}, {0, 1000}, {200, 1000}};
  RamTargets pick;
  pick.count = 3;
  const std::vector<glm::vec2> trees{
      {15, 500},   // beside the road: taken
      {3, 300},    // on the verge, too close to swerve into
      {40, 350},   // too far off
      {-12, 20},   // before the first 60 m
      {150, 1010},  // beside the last leg, but within its last 150 m
      {-20, 560},  // too soon after the one at 500
      {-9, 250},   // taken, first
      {12, 800},   // taken
      {14, 900},   // too soon after the one at 800
  };
  const std::vector<RamTarget> picked = pick.Along(path, trees);
  ASSERT_EQ(picked.size(), 3u);
  EXPECT_EQ(picked[0].position, glm::vec2(-9, 250));
  EXPECT_EQ(picked[1].position, glm::vec2(15, 500));
  EXPECT_EQ(picked[2].position, glm::vec2(12, 800));
  EXPECT_NEAR(picked[1].along, 500.0f, 0.01f);

  pick.count = 1;
  EXPECT_EQ(pick.Along(path, trees).size(), 1u);
  EXPECT_TRUE(pick.Along({{0, 0}}, trees).empty()) << "no path, nothing to swerve from";
  EXPECT_TRUE(pick.Along(path, {}).empty());
}

}  // namespace
}  // namespace fm
