/*
 * Builds meshes with MeshPrimitives and MeshBuilder and checks their geometry by numbers alone. A
 * table of shapes with worked-out counts and bounds goes through one set of checks, and the
 * heightfield and builder tests reuse the same winding helper on their own meshes. Bad input has
 * to leave a log line and still give a usable mesh. The last test covers what a copied mesh takes
 * over and how a direct edit of the positions is announced with MarkChanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

struct PrimitiveCase {
  std::string name;
  // A function, so that the mesh is built inside the test loop, under the trace that names the
  // shape.
  std::function<Mesh()> make;
  std::size_t vertices;
  std::size_t triangles;
  glm::vec3 bounds_min;
  glm::vec3 bounds_max;
  /// The point normals point away from (the shape is convex around it).
  glm::vec3 centre;
};

// Counts are written as the sums that give them. The sphere doubles its seam column, so 9 * 7 = 63
// vertices, and its two pole rows have one triangle per segment instead of two, so 8 * 10 = 80
// triangles. The plane's centre lies below it because, seen from a point in the plane, every
// normal's dot product would be 0 and fail the outward check.
std::vector<PrimitiveCase> Primitives() {
  return {
      {"box", [] { return MeshPrimitives::Box({2.0f, 4.0f, 6.0f}); }, 24, 12, {-1, -2, -3}, {1, 2, 3}, {0, 0, 0}},
      {"sphere", [] { return MeshPrimitives::Sphere(2.0f, 8, 6); }, 9 * 7, 8 * (2 * 6 - 2), {-2, -2, -2}, {2, 2, 2}, {0, 0, 0}},
      {"cylinder", [] { return MeshPrimitives::Cylinder(1.0f, 3.0f, 12); }, 13 * 2 + 2 * 14, 12 * 4, {-1, -1.5f, -1},
       {1, 1.5f, 1}, {0, 0, 0}},
      {"cone", [] { return MeshPrimitives::Cone(1.0f, 2.0f, 12); }, 13 + 12 + 14, 12 * 2, {-1, -1, -1}, {1, 1, 1}, {0, -0.5f, 0}},
      {"plane", [] { return MeshPrimitives::Plane({4.0f, 2.0f}, 3); }, 16, 18, {-2, 0, -1}, {2, 0, 1}, {0, -1, 0}},
  };
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Every triangle must wind so its geometric normal agrees with its vertex normals, or back-face
// culling drops the faces we look at.
void ExpectWindingFollowsNormals(const Mesh& mesh, const std::string& what) {
  // Wrong triangles are counted and reported once, so an inside-out shape gives one failure.
  // Comparing with <= 0 also catches triangles without area, whose cross product is zero. Indices
  // are read in threes without a bounds check.
  int wrong = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.positions[mesh.indices[i]];
    const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
    const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b - a, c - a);
    const glm::vec3 normal = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] + mesh.normals[mesh.indices[i + 2]];
    if (glm::dot(face, normal) <= 0.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << what << ": triangles wound against their normals";
}

TEST(MeshPrimitives, CountsBoundsNormalsAndWinding) {
  for (const PrimitiveCase& c : Primitives()) {
    SCOPED_TRACE(c.name);
    const Mesh mesh = c.make();
    // The loop below indexes normals and positions together, so an inconsistent mesh has to stop
    // here. ASSERT leaves the whole test, and later shapes then go unchecked.
    ASSERT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.VertexCount(), c.vertices);
    EXPECT_EQ(mesh.TriangleCount(), c.triangles);
    ExpectNear(mesh.GetBounds().min, c.bounds_min, "bounds min");
    ExpectNear(mesh.GetBounds().max, c.bounds_max, "bounds max");
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
      ASSERT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f) << "normal " << i;
      ASSERT_GT(glm::dot(mesh.normals[i], mesh.positions[i] - c.centre), 0.0f) << "normal " << i << " points inward";
    }
    ExpectWindingFollowsNormals(mesh, c.name);
  }
}

TEST(MeshPrimitives, SegmentCountsBelowThreeAreRaised) {
  EXPECT_EQ(MeshPrimitives::Cylinder(1.0f, 1.0f, 1).TriangleCount(), 3u * 4u);
  // Rings may go down to 2: 3 segments give 3 * (2 * 2 - 2) = 6 triangles, all of them touching a
  // pole.
  EXPECT_EQ(MeshPrimitives::Sphere(1.0f, 0, 0).TriangleCount(), 3u * 2u);
}

TEST(MeshPrimitives, HeightfieldFollowsHeightsAndSlope) {
  // Four columns, three rows rising by 1 m per 2 m cell along +x.
  std::vector<float> heights;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) heights.push_back(0.5f * 2.0f * static_cast<float>(c));
  }
  // Heights are stored row by row, with columns along x and rows along z. The grid therefore spans
  // 3 * 2 = 6 m by 2 * 2 = 4 m, and its last sample has index 2 * 4 + 3 = 11.
  const Mesh mesh = MeshPrimitives::Heightfield(heights, 4, 3, 2.0f);
  ASSERT_TRUE(mesh.IsValid());
  EXPECT_EQ(mesh.VertexCount(), 12u);
  EXPECT_EQ(mesh.TriangleCount(), 2u * 3u * 2u);
  ExpectNear(mesh.GetBounds().min, {0, 0, 0}, "bounds min");
  ExpectNear(mesh.GetBounds().max, {6, 3, 4}, "bounds max");
  ExpectNear(mesh.positions[2 * 4 + 3], {6, 3, 4}, "last sample");
  // Slope 0.5: the normal leans back against +x by atan(0.5).
  const glm::vec3 expected = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
  // Border samples are included: with a neighbour on one side only, they still have to give the
  // full slope.
  for (const glm::vec3& n : mesh.normals) ExpectNear(n, expected, "slope normal");
  ExpectWindingFollowsNormals(mesh, "heightfield");
}

TEST(MeshPrimitives, HeightfieldWithWrongSizesLogsAndGivesFlatGrid) {
  struct Bad {
    std::vector<float> heights;
    int columns;
    int rows;
    float cell;
  };
  // In turn: three heights for four samples, a grid one column wide, and a negative cell size.
  // Each has to fall back to a flat grid of 2 by 2 samples.
  for (const Bad& bad : {Bad{{1, 2, 3}, 2, 2, 1.0f}, Bad{{1, 2}, 1, 2, 1.0f}, Bad{{0, 0, 0, 0}, 2, 2, -1.0f}}) {
    // A new capture for each case, so an earlier case's message can't satisfy a later one.
    LogCapture log;
    const Mesh mesh = MeshPrimitives::Heightfield(bad.heights, bad.columns, bad.rows, bad.cell);
    EXPECT_TRUE(log.Contains("heightfield")) << bad.columns << "x" << bad.rows;
    EXPECT_EQ(mesh.VertexCount(), 4u);
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_FLOAT_EQ(mesh.GetBounds().Size().y, 0.0f);
  }
}

TEST(MeshBuilder, PartsKeepTheirTransformsAndIndices) {
  const Mesh box = MeshPrimitives::Box(glm::vec3(1.0f));
  const Mesh cone = MeshPrimitives::Cone(0.5f, 1.0f, 8);
  const Mesh model = MeshBuilder()
                         .Add(box, MeshBuilder::Pose({10.0f, 0.0f, 0.0f}))
                         .Add(cone, MeshBuilder::Pose({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 180.0f}, {2.0f, 2.0f, 2.0f}))
                         .Build();
  ASSERT_TRUE(model.IsValid());
  EXPECT_EQ(model.VertexCount(), box.VertexCount() + cone.VertexCount());
  EXPECT_EQ(model.TriangleCount(), box.TriangleCount() + cone.TriangleCount());
  // The cone, doubled in size, fills -1 to 1 on each axis and sets the minimum; the box at x = 10
  // reaches 10 + 0.5 and sets the largest x.
  ExpectNear(model.GetBounds().min, {-1.0f, -1.0f, -1.0f}, "model min");
  ExpectNear(model.GetBounds().max, {10.5f, 1.0f, 1.0f}, "model max");
  // The cone's indices were moved past the box's vertices.
  EXPECT_GE(model.indices[box.indices.size()], box.VertexCount());
  // Upside down, the cone's apex is at the bottom and its base cap faces up.
  const std::size_t cap_centre = box.VertexCount() + (9 + 8);
  ExpectNear(model.positions[cap_centre], {0.0f, 1.0f, 0.0f}, "cap centre");
  ExpectNear(model.normals[cap_centre], {0.0f, 1.0f, 0.0f}, "cap normal");
  ExpectWindingFollowsNormals(model, "model");
}

TEST(MeshBuilder, NonUniformAndMirroringScalesKeepNormalsOutward) {
  const Mesh sphere = MeshPrimitives::Sphere(1.0f, 12, 8);
  // Uneven scales tilt normals the wrong way if they are scaled like positions. The second and
  // third scales have a negative determinant, which turns triangles inside out unless their index
  // order is reversed too.
  for (const glm::vec3& scale : {glm::vec3(3.0f, 1.0f, 1.0f), glm::vec3(-1.0f, 1.0f, 1.0f), glm::vec3(1.0f, -2.0f, 0.5f)}) {
    SCOPED_TRACE(scale.x * 100 + scale.y * 10 + scale.z);
    const Mesh model = MeshBuilder().Add(sphere, MeshBuilder::Pose(glm::vec3(0.0f), glm::vec3(0.0f), scale)).Build();
    for (std::size_t i = 0; i < model.VertexCount(); ++i) {
      ASSERT_NEAR(glm::length(model.normals[i]), 1.0f, 1e-4f);
      ASSERT_GT(glm::dot(model.normals[i], model.positions[i]), 0.0f);
    }
    ExpectWindingFollowsNormals(model, "scaled sphere");
  }
}

TEST(MeshBuilder, InconsistentPartIsLeftOutWithALogLine) {
  Mesh broken = MeshPrimitives::Box();
  // Three indices are added so the count stays a multiple of three; 999, far past the box's 24
  // vertices, is what makes the part inconsistent.
  broken.indices.push_back(999);
  broken.indices.push_back(0);
  broken.indices.push_back(1);
  LogCapture log;
  const Mesh model = MeshBuilder().Add(broken).Add(MeshPrimitives::Plane()).Build();
  EXPECT_TRUE(log.Contains("inconsistent"));
  EXPECT_EQ(model.TriangleCount(), 2u);
}

TEST(Mesh, CopyGetsItsOwnUploadAndEditsBumpTheVersion) {
  Mesh original = MeshPrimitives::Box();
  original.gpu_vertex_array = 7;
  original.gpu_context = 0;  // no context: nothing is queued for release
  const Mesh copy = original;
  // The copy starts without a vertex array, so two meshes never claim the same GPU object.
  EXPECT_EQ(copy.gpu_vertex_array, 0u);
  EXPECT_EQ(copy.Version(), original.Version());

  const std::uint64_t before = original.Version();
  original.positions[0] = glm::vec3(5.0f, 0.0f, 0.0f);
  // Positions are a plain public field, so the edit has to be announced before the version and
  // bounds are read again.
  original.MarkChanged();
  EXPECT_GT(original.Version(), before);
  EXPECT_FLOAT_EQ(original.GetBounds().max.x, 5.0f);
}

}  // namespace
}  // namespace fm
