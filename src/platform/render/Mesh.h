#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

namespace fm {

/// Some of a mesh's indices, in draw order.
struct IndexRange {
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
  std::uint32_t End() const { return first_index + index_count; }
};

/// A run of whole triangles in a mesh's index order, with the box around them, and optionally a
/// coarser run over the same area with the same outline (so it meets its neighbours, coarse or
/// not, without cracks), drawn instead where the cluster is far enough from the eye.
struct MeshCluster {
  IndexRange range;
  Bounds bounds;
  /// Empty: `range` at every distance.
  IndexRange coarse;
  /// From this distance to the eye (in the mesh's own units) on, `coarse` is drawn.
  float coarse_from = 0.0f;
};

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
  /// Optional runs of `indices` that a view may leave out one by one, so a mesh spread wide (the
  /// ground) costs only what the view sees; empty: drawn whole. Set the runs (first and count),
  /// then MarkChanged works out their bounds.
  std::vector<MeshCluster> clusters;

  std::size_t VertexCount() const { return released_ ? released_vertices_ : positions.size(); }
  /// The indices drawn: those held, or those the GPU holds once the arrays were released.
  std::size_t IndexCount() const { return released_ ? released_indices_ : indices.size(); }
  std::size_t TriangleCount() const { return IndexCount() / 3; }
  const Bounds& GetBounds() const { return bounds_; }
  /// Recomputes the bounds and bumps the version, so the renderer re-uploads; call after edits
  /// (which also take back a release: the arrays are this mesh's again).
  void MarkChanged();
  std::uint64_t Version() const { return version_; }
  /// Same-sized attribute arrays and indices that name existing vertices.
  bool IsValid() const;

  /// Lets the renderer free the arrays once the GPU holds them, for a mesh built only to be drawn
  /// by the one renderer a game has: nothing may read the arrays back, copy the mesh or draw it
  /// in a later context, which would find nothing to upload.
  bool release_after_upload = false;
  /// Frees the arrays, keeping the counts and bounds; the renderer's, after an upload.
  void ReleaseArrays();
  bool IsReleased() const { return released_; }

  /// The renderer's vertex array and buffers (0 until uploaded); backend state.
  std::uint32_t gpu_vertex_array = 0;
  std::uint32_t gpu_vertex_buffer = 0;
  std::uint32_t gpu_index_buffer = 0;
  std::uint64_t gpu_version = 0;
  std::uint64_t gpu_context = 0;

 private:
  Bounds bounds_;
  std::uint64_t version_ = 1;
  bool released_ = false;
  std::size_t released_vertices_ = 0;
  std::size_t released_indices_ = 0;
};

}  // namespace fm
