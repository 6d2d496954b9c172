#include <gtest/gtest.h>

#include <cmath>

#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/TerrainBuilder.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

constexpr float kDegrees = 57.2957795f;

CountryLayout Shipped() { return CountryLayout::Load(std::filesystem::path(FURROWMARK_CONTENT_DIR) / "country.json"); }

class TerrainTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { country = Country::Build(Shipped()); }
  static void TearDownTestSuite() { country.reset(); }
  static std::shared_ptr<const Country> country;
};
std::shared_ptr<const Country> TerrainTest::country;

TEST_F(TerrainTest, HeightsDependOnlyOnTheSeed) {
  const std::shared_ptr<const Country> again = Country::Build(Shipped());
  EXPECT_EQ(again->Grid().Samples(), country->Grid().Samples());

  CountryLayout other = Shipped();
  other.terrain.seed += 1;
  const std::shared_ptr<const Country> reseeded = Country::Build(std::move(other));
  int differing = 0;
  for (std::size_t i = 0; i < country->Grid().Samples().size(); i += 97) {
    differing += std::abs(reseeded->Grid().Samples()[i] - country->Grid().Samples()[i]) > 0.5f ? 1 : 0;
  }
  EXPECT_GT(differing, 100) << "another seed gives other hills";
  // And there are hills to speak of.
  const auto [low, high] = std::minmax_element(country->Grid().Samples().begin(), country->Grid().Samples().end());
  EXPECT_GT(*high - *low, 20.0f);
}

TEST_F(TerrainTest, EveryRoadIsDrivableAlongAndFlatAcross) {
  const float along_limit = std::tan(10.0f / kDegrees);
  const float across_limit = std::tan(4.0f / kDegrees);
  const float half_width = country->Layout().terrain.road_width * 0.5f;
  for (const RoadLine& line : country->Roads().Lines()) {
    SCOPED_TRACE(line.id);
    float steepest_along = 0.0f;
    float steepest_across = 0.0f;
    for (float d = 0.0f; d + 4.0f <= line.Length(); d += 1.0f) {
      const RoadPoint a = country->Roads().At(static_cast<int>(&line - country->Roads().Lines().data()), d);
      const RoadPoint b = country->Roads().At(a.line, d + 4.0f);
      const float rise = country->HeightAt(b.position.x, b.position.y) - country->HeightAt(a.position.x, a.position.y);
      steepest_along = std::max(steepest_along, std::abs(rise) / glm::distance(a.position, b.position));
      const glm::vec2 right{a.direction.y, -a.direction.x};
      const glm::vec2 l = a.position - right * half_width;
      const glm::vec2 r = a.position + right * half_width;
      const float tilt = country->HeightAt(r.x, r.y) - country->HeightAt(l.x, l.y);
      steepest_across = std::max(steepest_across, std::abs(tilt) / (2.0f * half_width));
    }
    EXPECT_LE(steepest_along, along_limit) << std::atan(steepest_along) * kDegrees << " degrees along";
    EXPECT_LE(steepest_across, across_limit) << std::atan(steepest_across) * kDegrees << " degrees across";
  }
}

TEST_F(TerrainTest, LocationsStandOnLevelGround) {
  for (const CountryLocation& location : country->Layout().locations) {
    SCOPED_TRACE(location.name);
    const float level = country->Heights().LocationHeight(location);
    std::vector<glm::vec2> points{location.trailer_point.position, location.select_cargo.position};
    for (const GroundPose& p : location.starts) points.push_back(p.position);
    for (const GroundPose& p : location.finishes) points.push_back(p.position);
    for (const glm::vec2& p : points) EXPECT_NEAR(country->HeightAt(p.x, p.y), level, 0.05f);
  }
}

TEST_F(TerrainTest, PhysicsGroundMatchesTheHeightQueries) {
  GameHarness game;
  game.AddPhysics();
  RegisterEnvironmentTemplates(game.GetEngine(), std::make_shared<CountrySource>(Shipped()));
  ASSERT_NE(game.GetEngine().Templates().Create(kEnvironmentTemplate), nullptr);
  game.RunFrames(2);
  PhysicsWorld& physics = *PhysicsWorld::CurrentOrNull();
  const TerrainGrid& grid = country->Grid();
  Random rng(11);
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    // Half on grid samples, half anywhere, so both the samples and the triangles between agree.
    glm::vec2 p;
    if (i % 2 == 0) {
      p = grid.Origin() + glm::vec2(rng.Range(1, grid.Columns() - 1), rng.Range(1, grid.Rows() - 1)) * grid.CellSize();
    } else {
      const float half = country->Layout().terrain.size * 0.5f - 1.0f;
      p = {rng.Range(-half, half), rng.Range(-half, half)};
    }
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({p.x, 500.0f, p.y}, {0.0f, -1.0f, 0.0f}, 1000.0f, hit)) << p.x << ", " << p.y;
    EXPECT_NEAR(hit.point.y, country->HeightAt(p.x, p.y), 0.005f) << p.x << ", " << p.y;
    ++checked;
  }
  EXPECT_EQ(checked, 400);
  // The samples themselves are the finished ground's height function.
  const glm::vec2 sample = grid.Origin() + glm::vec2(37.0f, 101.0f) * grid.CellSize();
  EXPECT_FLOAT_EQ(grid.Sample(37, 101), country->Heights().At(sample));
}

TEST_F(TerrainTest, ChunkClustersTakeEveryTriangleOnceInSmallSquareBlocks) {
  const int chunks = TerrainBuilder::ChunkCount(*country);
  const float block = TerrainBuilder::kClusterCells * country->Grid().CellSize();
  // A whole chunk and the short one at the far edge, where the grid ends mid-chunk.
  for (const int at : {0, chunks - 1}) {
    const Mesh mesh = TerrainBuilder::ChunkMesh(*country, at, at);
    ASSERT_FALSE(mesh.clusters.empty());
    EXPECT_TRUE(mesh.IsValid());
    std::uint32_t next = 0;
    for (const MeshCluster& cluster : mesh.clusters) {
      EXPECT_EQ(cluster.range.first_index, next) << "clusters follow each other with nothing between";
      next = cluster.range.End();
      const glm::vec3 size = cluster.bounds.Size();
      EXPECT_LE(size.x, block + 0.01f);
      EXPECT_LE(size.z, block + 0.01f);
      EXPECT_GT(size.x, 0.0f);
    }
    EXPECT_EQ(next, mesh.indices.size()) << "chunk " << at;
  }
}

}  // namespace
}  // namespace fm
