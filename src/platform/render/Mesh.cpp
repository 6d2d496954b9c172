/*
 * Looks after a mesh's CPU arrays, the figures derived from them and the handles of its GPU copy.
 * Assignment and edits go through MarkChanged, while the copy constructor takes bounds and version
 * as they stand. Releasing notes the counts before it empties the arrays, and MarkChanged ends
 * that state.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include "platform/render/GpuReleaseQueue.h"

namespace fm {

Mesh::~Mesh() {
  // A mesh that was not uploaded has zero handles, which the queue ignores.
  GpuReleaseQueue::Release(GpuResource::VertexArray, gpu_vertex_array, gpu_context);
  GpuReleaseQueue::Release(GpuResource::Buffer, gpu_vertex_buffer, gpu_context);
  GpuReleaseQueue::Release(GpuResource::Buffer, gpu_index_buffer, gpu_context);
}

// A copy is new CPU data: it gets its own upload rather than sharing (and later double-freeing)
// the original's buffers.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      indices(other.indices),
      clusters(other.clusters),
      bounds_(other.bounds_),
      version_(other.version_) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  positions = other.positions;
  normals = other.normals;
  uvs = other.uvs;
  indices = other.indices;
  clusters = other.clusters;
  // The target keeps its own GPU handles and counts its version on from its own value, so the new
  // data differs in version from what it held before.
  MarkChanged();
  return *this;
}

void Mesh::ReleaseArrays() {
  // A second call would otherwise overwrite the saved counts with zeros.
  if (released_) return;
  released_vertices_ = positions.size();
  released_indices_ = indices.size();
  released_ = true;
  positions = {};
  normals = {};
  uvs = {};
  indices = {};
}

void Mesh::MarkChanged() {
  released_ = false;
  bounds_ = Bounds{};
  for (const glm::vec3& p : positions) bounds_.Add(p);
  for (MeshCluster& cluster : clusters) {
    cluster.bounds = Bounds{};
    // One box covers both runs, so it fits whichever of them is drawn.
    for (const IndexRange& range : {cluster.range, cluster.coarse}) {
      // Bounds may be asked for before IsValid has been, so runs that end too far and indices
      // without a vertex are passed over here.
      const std::size_t end = std::min<std::size_t>(indices.size(), range.End());
      for (std::size_t i = range.first_index; i < end; ++i) {
        if (indices[i] < positions.size()) cluster.bounds.Add(positions[indices[i]]);
      }
    }
  }
  ++version_;
}

bool Mesh::IsValid() const {
  if (normals.size() != positions.size() || uvs.size() != positions.size() || indices.size() % 3 != 0) return false;
  for (std::uint32_t index : indices) {
    if (index >= positions.size()) return false;
  }
  for (const MeshCluster& cluster : clusters) {
    for (const IndexRange& range : {cluster.range, cluster.coarse}) {
      // Widened before adding, so that a large start and count do not wrap at 32 bits and pass.
      if (range.first_index % 3 != 0 || range.index_count % 3 != 0 ||
          std::size_t{range.first_index} + range.index_count > indices.size()) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace fm
