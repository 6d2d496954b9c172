/*
 * Checks the generated ground of the shipped country, from its height samples to the physics
 * surface and the meshes that are drawn. The fixture builds one country for the suite; tests that
 * need another layout or a running engine make their own. Heights are checked for repeatability,
 * for slope along and across the roads and for level locations, and rays are cast to compare
 * physics with the height queries. The last part checks how chunk meshes are split into clusters
 * and how blocks are replaced by fans of fewer triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/TerrainBuilder.h"
#include "content/world/TerrainFan.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

// Degrees in one radian: dividing by it turns degrees into radians and multiplying turns them
// back.
constexpr float kDegrees = 57.2957795f;

// Loads a new layout on each call, so a test may change its copy without touching the shared
// country.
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
  // The samples must be equal to the last bit, not just close.
  EXPECT_EQ(again->Grid().Samples(), country->Grid().Samples());

  CountryLayout other = Shipped();
  other.terrain.seed += 1;
  const std::shared_ptr<const Country> reseeded = Country::Build(std::move(other));
  int differing = 0;
  // Looks at each 97th sample, which is enough to tell two sets of hills apart without going
  // through the whole grid.
  for (std::size_t i = 0; i < country->Grid().Samples().size(); i += 97) {
    // Differences up to half a metre do not count, so flat places that stay alike under both seeds
    // are simply left out.
    differing += std::abs(reseeded->Grid().Samples()[i] - country->Grid().Samples()[i]) > 0.5f ? 1 : 0;
  }
  EXPECT_GT(differing, 100) << "another seed gives other hills";
  // And there are hills to speak of.
  const auto [low, high] = std::minmax_element(country->Grid().Samples().begin(), country->Grid().Samples().end());
  EXPECT_GT(*high - *low, 20.0f);
}

TEST_F(TerrainTest, EveryRoadIsDrivableAlongAndFlatAcross) {
  // The tangent turns the angle into rise over run: 10 degrees is about 0.176, or 0.7 m of rise
  // over 4 m of road, and 4 degrees across is about 0.07.
  const float along_limit = std::tan(10.0f / kDegrees);
  const float across_limit = std::tan(4.0f / kDegrees);
  const float half_width = country->Layout().terrain.road_width * 0.5f;
  for (const RoadLine& line : country->Roads().Lines()) {
    SCOPED_TRACE(line.id);
    float steepest_along = 0.0f;
    float steepest_across = 0.0f;
    // A window of 4 m moves along the line in steps of 1 m, so the slope is an average over 4 m
    // and small bumps within it are evened out.
    for (float d = 0.0f; d + 4.0f <= line.Length(); d += 1.0f) {
      // The line's index is worked out from its address, so the loop must hold a reference into
      // the list and not a copy.
      const RoadPoint a = country->Roads().At(static_cast<int>(&line - country->Roads().Lines().data()), d);
      const RoadPoint b = country->Roads().At(a.line, d + 4.0f);
      const float rise = country->HeightAt(b.position.x, b.position.y) - country->HeightAt(a.position.x, a.position.y);
      // The rise is divided by the straight ground distance between the two points, which in a
      // bend is shorter than 4 m and makes the slope slightly steeper.
      steepest_along = std::max(steepest_along, std::abs(rise) / glm::distance(a.position, b.position));
      // The direction turned a quarter to the right: going north, (0, 1), gives (1, 0).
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
    // The trailer and cargo points are checked along with the starts and finishes, as all of them
    // must share the location's one height.
    std::vector<glm::vec2> points{location.trailer_point.position, location.select_cargo.position};
    for (const GroundPose& p : location.starts) points.push_back(p.position);
    for (const GroundPose& p : location.finishes) points.push_back(p.position);
    for (const glm::vec2& p : points) EXPECT_NEAR(country->HeightAt(p.x, p.y), level, 0.05f);
  }
}

TEST_F(TerrainTest, PhysicsGroundMatchesTheHeightQueries) {
  GameHarness game;
  game.AddPhysics();
  // Built from a second load of the same layout. This can be compared with the shared country
  // because equal seeds give equal heights.
  RegisterEnvironmentTemplates(game.GetEngine(), std::make_shared<CountrySource>(Shipped()));
  ASSERT_NE(game.GetEngine().Templates().Create(kEnvironmentTemplate), nullptr);
  game.RunFrames(2);
  PhysicsWorld& physics = *PhysicsWorld::CurrentOrNull();
  const TerrainGrid& grid = country->Grid();
  // A fixed seed picks the same 400 points on each run, so a failure can be repeated.
  Random rng(11);
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    // Half on grid samples, half anywhere, so both the samples and the triangles between agree.
    glm::vec2 p;
    if (i % 2 == 0) {
      // Starts at 1 to keep off the first row and column of the grid, where a ray could slip past
      // the edge of the ground.
      p = grid.Origin() + glm::vec2(rng.Range(1, grid.Columns() - 1), rng.Range(1, grid.Rows() - 1)) * grid.CellSize();
    } else {
      // Stays a metre inside the country's border for the same reason.
      const float half = country->Layout().terrain.size * 0.5f - 1.0f;
      p = {rng.Range(-half, half), rng.Range(-half, half)};
    }
    RaycastHit hit;
    // The ray covers heights from 500 down to -500, so the ground is found wherever it lies
    // between.
    ASSERT_TRUE(physics.Raycast({p.x, 500.0f, p.y}, {0.0f, -1.0f, 0.0f}, 1000.0f, hit)) << p.x << ", " << p.y;
    EXPECT_NEAR(hit.point.y, country->HeightAt(p.x, p.y), 0.005f) << p.x << ", " << p.y;
    ++checked;
  }
  EXPECT_EQ(checked, 400);
  // The samples themselves are the finished ground's height function.
  const glm::vec2 sample = grid.Origin() + glm::vec2(37.0f, 101.0f) * grid.CellSize();
  // Sample (37, 101) is read once from the grid and once from the height function at the matching
  // place.
  EXPECT_FLOAT_EQ(grid.Sample(37, 101), country->Heights().At(sample));
}

// The edges only one of a run's triangles has: its outline.
std::set<std::pair<std::uint32_t, std::uint32_t>> Outline(const Mesh& mesh, const IndexRange& range) {
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
  for (std::uint32_t i = range.first_index; i < range.End(); i += 3) {
    for (std::uint32_t k = 0; k < 3; ++k) {
      const std::uint32_t a = mesh.indices[i + k];
      const std::uint32_t b = mesh.indices[i + (k + 1) % 3];
      // The smaller index goes first, so an edge that two neighbouring triangles run through in
      // opposite directions gets one key and a count of two.
      ++uses[{std::min(a, b), std::max(a, b)}];
    }
  }
  std::set<std::pair<std::uint32_t, std::uint32_t>> outline;
  for (const auto& [edge, count] : uses) {
    // An edge inside the block is used twice and drops out; one on the border is used once and
    // stays.
    if (count == 1) outline.insert(edge);
  }
  return outline;
}

TEST_F(TerrainTest, ChunkClustersTakeEveryTriangleOnceInSmallSquareBlocksAndFarOnesMayBeFans) {
  // The number of chunks along one side. The grid of chunks is square, so the same number serves
  // for rows and columns below.
  const int chunks = TerrainBuilder::ChunkCount(*country);
  const float block = TerrainBuilder::kClusterCells * country->Grid().CellSize();
  // A whole chunk and the short one at the far edge, where the grid ends mid-chunk.
  for (const int at : {0, chunks / 2, chunks - 1}) {
    const Mesh mesh = TerrainBuilder::ChunkMesh(*country, at, at);
    ASSERT_FALSE(mesh.clusters.empty());
    EXPECT_TRUE(mesh.IsValid());
    // Where the next cluster has to begin. It runs through the fine ranges first and carries on
    // through the fans, so gaps and overlaps both show.
    std::uint32_t next = 0;
    for (const MeshCluster& cluster : mesh.clusters) {
      EXPECT_EQ(cluster.range.first_index, next) << "clusters follow each other with nothing between";
      next = cluster.range.End();
      const glm::vec3 size = cluster.bounds.Size();
      // The limit holds for x and z and not for height, as a steep block may be as tall as it
      // needs to be.
      EXPECT_LE(size.x, block + 0.01f);
      EXPECT_LE(size.z, block + 0.01f);
      EXPECT_GT(size.x, 0.0f);
    }
    // The fans after all the fine triangles, each with its block's outline (no crack where it
    // meets a neighbour, fine or fanned), facing up, with under half the triangles.
    for (const MeshCluster& cluster : mesh.clusters) {
      // A block without a fan is drawn in its fine form at any distance.
      if (cluster.coarse.index_count == 0) continue;
      EXPECT_EQ(cluster.coarse.first_index, next) << "fans follow each other after the fine blocks";
      next = cluster.coarse.End();
      EXPECT_FLOAT_EQ(cluster.coarse_from, TerrainBuilder::kFanFrom);
      EXPECT_LT(cluster.coarse.index_count * 2, cluster.range.index_count);
      EXPECT_EQ(Outline(mesh, cluster.coarse), Outline(mesh, cluster.range));
      for (std::uint32_t i = cluster.coarse.first_index; i < cluster.coarse.End(); i += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        // The cross product of two sides of the triangle points up when its corners run in the
        // right order; the opposite winding would give a negative y.
        const glm::vec3 up = glm::cross(mesh.positions[mesh.indices[i + 1]] - a, mesh.positions[mesh.indices[i + 2]] - a);
        EXPECT_GT(up.y, 0.0f) << "fan triangle " << i / 3 << " faces down";
      }
    }
    // After fine blocks and fans no index is left over that belongs to no cluster.
    EXPECT_EQ(next, mesh.indices.size()) << "chunk " << at;
  }
  // Farmland is mostly gentle: much of its far ground goes as fans.
  std::size_t blocks = 0;
  std::size_t fans = 0;
  for (int row = 0; row < chunks; ++row) {
    for (int column = 0; column < chunks; ++column) {
      for (const MeshCluster& cluster : TerrainBuilder::ChunkMesh(*country, column, row).clusters) {
        ++blocks;
        fans += cluster.coarse.index_count > 0 ? 1 : 0;
      }
    }
  }
  // More than a third of the blocks need a fan; of 300 blocks, at least 101.
  EXPECT_GT(fans * 3, blocks) << fans << " of " << blocks;
}

TEST(TerrainFanTest, AFanKeepsToTheGroundItStandsForAndNoneIsMadeWithoutAnInnerVertex) {
  // A 4 x 3 block of 1 m cells: flat, then with one inner vertex raised, which a fan from that
  // vertex follows exactly and a fan from any other misses by a share of the rise.
  constexpr int kWidth = 5;
  Mesh mesh;
  for (int r = 0; r <= 3; ++r) {
    for (int c = 0; c < kWidth; ++c) {
      mesh.positions.emplace_back(static_cast<float>(c), 0.0f, static_cast<float>(r));
      mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
      mesh.uvs.emplace_back(0.0f, 0.0f);
    }
  }
  const TerrainFan flat = TerrainFan::Build(mesh, kWidth, 0, 0, 4, 3);
  EXPECT_FLOAT_EQ(flat.error, 0.0f);
  // The outline of 4 by 3 cells has 2 * (4 + 3) = 14 edges, each joined to the hub in one triangle
  // of three indices.
  EXPECT_EQ(flat.indices.size(), 3u * 14u) << "one triangle per outline edge";

  // Row 1, column 2, which is index 7 and lies inside the block.
  mesh.positions[1 * kWidth + 2].y = 1.0f;
  const TerrainFan peak = TerrainFan::Build(mesh, kWidth, 0, 0, 4, 3);
  EXPECT_EQ(peak.indices[0], 1u * kWidth + 2u) << "the fan turns about the raised vertex";
  // Where a cell's diagonal misses the peak the fine ground stays flat; the fan's slope does not.
  EXPECT_FLOAT_EQ(peak.error, 0.75f);
  mesh.positions[1 * kWidth + 2].y = 0.0f;
  // The single peak is levelled first, then two inner vertices are raised by 0.3 m, at indices 6
  // and 13.
  mesh.positions[1 * kWidth + 1].y = 0.3f;
  mesh.positions[2 * kWidth + 3].y = 0.3f;
  EXPECT_GT(TerrainFan::Build(mesh, kWidth, 0, 0, 4, 3).error, 0.1f) << "two bumps: no one hub follows both";

  // A block one cell wide or one cell deep has all its vertices on the outline, so there is no hub
  // and the result is empty.
  EXPECT_TRUE(TerrainFan::Build(mesh, kWidth, 0, 0, 1, 3).indices.empty());
  EXPECT_TRUE(TerrainFan::Build(mesh, kWidth, 0, 0, 4, 1).indices.empty());
}

}  // namespace
}  // namespace fm
