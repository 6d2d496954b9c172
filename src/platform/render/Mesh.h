#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

namespace fm {

/// Triangles as CPU data: one normal and uv per position, three indices per triangle. Front
/// faces wind so that cross(b - a, c - a) points along the outward normal.
class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;

  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  const Bounds& GetBounds() const { return bounds_; }
  /// Recomputes the bounds and bumps the version, so the renderer re-uploads; call after edits.
  void MarkChanged();
  std::uint64_t Version() const { return version_; }
  /// Same-sized attribute arrays and indices that name existing vertices.
  bool IsValid() const;

  /// The renderer's vertex array and buffers (0 until uploaded); backend state.
  std::uint32_t gpu_vertex_array = 0;
  std::uint32_t gpu_vertex_buffer = 0;
  std::uint32_t gpu_index_buffer = 0;
  std::uint64_t gpu_version = 0;
  std::uint64_t gpu_context = 0;

 private:
  Bounds bounds_;
  std::uint64_t version_ = 1;
};

}  // namespace fm
