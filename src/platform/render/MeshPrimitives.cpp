/*
 * Generates simple shapes as indexed triangles. A generator adds vertices with outward normals and
 * then names the triangles by index; AddTriangle settles the winding from those normals, so the
 * vertices have to exist first. Finished works out the bounds at the end. Places where the normal
 * or uv has to jump, such as box edges, cap rims and the seam of a round shape, get separate
 * vertices at the same position.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"

namespace fm {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Grows the three attribute arrays together, as Mesh::IsValid demands, and returns the new
// vertex's index for the triangles.
std::uint32_t AddVertex(Mesh& mesh, const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Winds the triangle so it faces the way its vertex normals point; each generator then only has
// to say which vertices belong together.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // With a at the origin, b at (1, 0, 0), c at (0, 0, 1) and normals up, the cross product is (0,
  // -1, 0); it opposes the normals, so b and c change places. A triangle without area gives zero
  // and stays as given.
  const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  const glm::vec3 wanted = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
  if (glm::dot(face, wanted) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must follow one another round the quad, in either direction, as it is split along
// the line from a to c.
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(mesh, a, b, c);
  AddTriangle(mesh, a, c, d);
}

// Indices of a (columns x rows) vertex grid laid out row by row.
void AddGrid(Mesh& mesh, std::uint32_t first, int columns, int rows) {
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      // In a grid 3 columns wide, row 1, column 2 is vertex first + 5.
      const auto at = [&](int row, int column) { return first + static_cast<std::uint32_t>(row * columns + column); };
      AddQuad(mesh, at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c + 1));
    }
  }
}

// Builds a flat fan with its own vertices, since a cap's normals differ from those of the side it
// closes. The rim has one vertex more than there are segments, the last lying on the first, so the
// indices need no wrapping: with 8 segments the final triangle uses centre + 8 and centre + 9.
void AddDisc(Mesh& mesh, float radius, float y, int segments, const glm::vec3& normal) {
  const std::uint32_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec2 dir{std::cos(angle), std::sin(angle)};
    // Fits the circle into the texture's unit square: the middle is (0.5, 0.5) and angle 0 lands
    // on (1, 0.5).
    AddVertex(mesh, {radius * dir.x, y, radius * dir.y}, normal, 0.5f + 0.5f * dir);
  }
  for (int s = 0; s < segments; ++s) {
    AddTriangle(mesh, centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s));
  }
}

// Has to come after the last vertex, since the bounds are taken from the positions.
Mesh Finished(Mesh mesh) {
  mesh.MarkChanged();
  return mesh;
}

}  // namespace

// Makes six faces of four vertices, 24 in total, because a corner needs a different normal on each
// of the three faces that meet there.
Mesh MeshPrimitives::Box(const glm::vec3& size) {
  Mesh mesh;
  const glm::vec3 half = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = sign;
      glm::vec3 u(0.0f);
      glm::vec3 v(0.0f);
      // The other two axes follow in cyclic order; on the y faces u runs along z and v along x.
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = 1.0f;
      // The normal has a single non-zero part, so this picks one half-extent: for a size of (2, 4,
      // 6) the +y face is centred at (0, 2, 0).
      const glm::vec3 centre = normal * half;
      const glm::vec3 du = u * half;
      const glm::vec3 dv = v * half;
      const std::uint32_t a = AddVertex(mesh, centre - du - dv, normal, {0.0f, 0.0f});
      const std::uint32_t b = AddVertex(mesh, centre + du - dv, normal, {1.0f, 0.0f});
      const std::uint32_t c = AddVertex(mesh, centre + du + dv, normal, {1.0f, 1.0f});
      const std::uint32_t d = AddVertex(mesh, centre - du + dv, normal, {0.0f, 1.0f});
      // Both faces of an axis list their corners the same way round, and AddTriangle reverses the
      // negative one.
      AddQuad(mesh, a, b, c, d);
    }
  }
  return Finished(std::move(mesh));
}

Mesh MeshPrimitives::Plane(const glm::vec2& size, int subdivisions) {
  // Zero or a negative count becomes one cell. A side of n cells needs n + 1 vertices, so 4
  // subdivisions give 25 vertices and 32 triangles.
  const int cells = std::max(1, subdivisions);
  Mesh mesh;
  for (int r = 0; r <= cells; ++r) {
    for (int c = 0; c <= cells; ++c) {
      const glm::vec2 t{static_cast<float>(c) / static_cast<float>(cells), static_cast<float>(r) / static_cast<float>(cells)};
      AddVertex(mesh, {(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, {0.0f, 1.0f, 0.0f}, t);
    }
  }
  AddGrid(mesh, 0, cells + 1, cells + 1);
  return Finished(std::move(mesh));
}

Mesh MeshPrimitives::Sphere(float radius, int segments, int rings) {
  // Fewer segments or rings than this would enclose no volume.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  Mesh mesh;
  for (int r = 0; r <= rings; ++r) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    // Runs one step past the last segment to repeat the first column with u = 1; sharing the first
    // column would squeeze the whole texture backwards into the final segment.
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = kTau * static_cast<float>(s) / static_cast<float>(segments);
      // This is a unit vector, so it serves as the normal and, times the radius, as the position;
      // row 0 lies at the +y pole.
      const glm::vec3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
      AddVertex(mesh, normal * radius, normal,
                {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  const int columns = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const auto at = [&](int row, int column) { return static_cast<std::uint32_t>(row * columns + column); };
      // The bands touching a pole are fans: their quads have one edge of zero length.
      if (r != 0) AddTriangle(mesh, at(r, s), at(r + 1, s), at(r, s + 1));
      // Together the two tests drop one triangle per segment at each pole; 24 segments and 16
      // rings leave 720 triangles.
      if (r != rings - 1) AddTriangle(mesh, at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
    }
  }
  return Finished(std::move(mesh));
}

Mesh MeshPrimitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Mesh mesh;
  const float half = height * 0.5f;
  for (int s = 0; s <= segments; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 normal{std::cos(kTau * t), 0.0f, std::sin(kTau * t)};
    AddVertex(mesh, normal * radius + glm::vec3(0.0f, -half, 0.0f), normal, {t, 0.0f});
    AddVertex(mesh, normal * radius + glm::vec3(0.0f, half, 0.0f), normal, {t, 1.0f});
  }
  // The side was added in pairs, bottom then top, so it is a grid 2 wide and segments + 1 long. It
  // starts at index 0, which is why the caps come later.
  AddGrid(mesh, 0, 2, segments + 1);
  AddDisc(mesh, radius, half, segments, {0.0f, 1.0f, 0.0f});
  AddDisc(mesh, radius, -half, segments, {0.0f, -1.0f, 0.0f});
  return Finished(std::move(mesh));
}

Mesh MeshPrimitives::Cone(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Mesh mesh;
  const float half = height * 0.5f;
  const auto slant_normal = [&](float angle) {
    // At right angles to the slope, which runs by (-radius, height) from rim to apex: radius 0.5
    // and height 1 give about (0.894, 0.447) outward and up.
    return glm::normalize(glm::vec3(height * std::cos(angle), radius, height * std::sin(angle)));
  };
  for (int s = 0; s <= segments; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(segments);
    const float angle = kTau * t;
    AddVertex(mesh, {radius * std::cos(angle), -half, radius * std::sin(angle)}, slant_normal(angle), {t, 0.0f});
  }
  // One apex vertex per segment, so each side face gets a normal between its rim normals.
  for (int s = 0; s < segments; ++s) {
    const float t = (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
    const std::uint32_t apex = AddVertex(mesh, {0.0f, half, 0.0f}, slant_normal(kTau * t), {t, 1.0f});
    // The rim vertices went into the empty mesh first, so `s` is itself the index of a rim vertex.
    AddTriangle(mesh, static_cast<std::uint32_t>(s), apex, static_cast<std::uint32_t>(s + 1));
  }
  AddDisc(mesh, radius, -half, segments, {0.0f, -1.0f, 0.0f});
  return Finished(std::move(mesh));
}

Mesh MeshPrimitives::Heightfield(const std::vector<float>& heights, int columns, int rows, float cell_size) {
  const bool sized = columns >= 2 && rows >= 2 && heights.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // Written as a negated comparison so that a NaN cell size is refused as well.
  if (!sized || !(cell_size > 0.0f)) {
    Log::Error("heightfield of ", columns, "x", rows, " samples given ", heights.size(), " heights and cell size ",
               cell_size, "; using a flat 2x2 grid");
    // These arguments pass the check above, so the call goes one level deep.
    return Heightfield({0.0f, 0.0f, 0.0f, 0.0f}, 2, 2, cell_size > 0.0f ? cell_size : 1.0f);
  }
  // Clamping lets the slope code ask for neighbours beyond the border and get the border sample.
  const auto height = [&](int column, int row) {
    column = std::clamp(column, 0, columns - 1);
    row = std::clamp(row, 0, rows - 1);
    return heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
  };
  Mesh mesh;
  mesh.positions.reserve(heights.size());
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // Central differences (one-sided at the border) for the slope.
      const float dx = (height(c + 1, r) - height(c - 1, r)) / (static_cast<float>(std::min(c + 1, columns - 1) - std::max(c - 1, 0)) * cell_size);
      // Divides by the distance really spanned, two cells inside and one at the border: heights 1
      // and 3 across two cells of size 2 give a slope of 0.5.
      const float dz = (height(c, r + 1) - height(c, r - 1)) / (static_cast<float>(std::min(r + 1, rows - 1) - std::max(r - 1, 0)) * cell_size);
      // A surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz), so flat ground gives straight
      // up.
      AddVertex(mesh, {static_cast<float>(c) * cell_size, height(c, r), static_cast<float>(r) * cell_size},
                glm::normalize(glm::vec3(-dx, 1.0f, -dz)),
                {static_cast<float>(c) / static_cast<float>(columns - 1), static_cast<float>(r) / static_cast<float>(rows - 1)});
    }
  }
  AddGrid(mesh, 0, columns, rows);
  return Finished(std::move(mesh));
}

}  // namespace fm
