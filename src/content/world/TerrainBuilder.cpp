#include "content/world/TerrainBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/world/Country.h"
#include "content/world/GroundColours.h"
#include "content/world/RoadBuilder.h"
#include "content/world/TerrainFan.h"
#include "platform/core/GameObject.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace fm {

static_assert(TerrainBuilder::kFanTolerance < RoadBuilder::kLift, "a fan must never rise over a road ribbon");

int TerrainBuilder::ChunkCount(const Country& country) {
  const int cells = country.Grid().Columns() - 1;
  const int per_chunk = std::max(1, country.Layout().terrain.chunk_cells);
  return (cells + per_chunk - 1) / per_chunk;
}

Mesh TerrainBuilder::ChunkMesh(const Country& country, int chunk_column, int chunk_row) {
  const TerrainGrid& grid = country.Grid();
  const int per_chunk = std::max(1, country.Layout().terrain.chunk_cells);
  const int c0 = chunk_column * per_chunk;
  const int r0 = chunk_row * per_chunk;
  const int c1 = std::min(grid.Columns() - 1, c0 + per_chunk);
  const int r1 = std::min(grid.Rows() - 1, r0 + per_chunk);
  const float cell = grid.CellSize();
  const float extent = static_cast<float>(grid.Columns() - 1) * cell;
  Mesh mesh;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const glm::vec2 ground = grid.Origin() + glm::vec2(static_cast<float>(c), static_cast<float>(r)) * cell;
      mesh.positions.emplace_back(ground.x, grid.Sample(c, r), ground.y);
      // Central differences over the whole grid: no lighting seam where chunks meet.
      const float dx = grid.Sample(c + 1, r) - grid.Sample(c - 1, r);
      const float dz = grid.Sample(c, r + 1) - grid.Sample(c, r - 1);
      mesh.normals.push_back(glm::normalize(glm::vec3(-dx, 2.0f * cell, -dz)));
      mesh.uvs.push_back((ground - grid.Origin()) / extent);
    }
  }
  const int width = c1 - c0 + 1;
  const auto at = [&](int cc, int rr) { return static_cast<std::uint32_t>(rr * width + cc); };
  // Square blocks of cells, each a cluster of its own, so a view draws only the blocks it sees
  // of a chunk that reaches far behind or beside it. Far off, a block flat enough draws as a fan:
  // the ground goes on in far fewer triangles, and a fan so close to the fine ground never rises
  // over the road ribbons on it. The fans go after all the fine blocks, so neighbours of either
  // kind join into one run.
  std::vector<std::uint32_t> fans;
  for (int block_r = 0; block_r < r1 - r0; block_r += kClusterCells) {
    for (int block_c = 0; block_c < c1 - c0; block_c += kClusterCells) {
      const int columns = std::min(kClusterCells, c1 - c0 - block_c);
      const int rows = std::min(kClusterCells, r1 - r0 - block_r);
      const auto first = static_cast<std::uint32_t>(mesh.indices.size());
      for (int r = block_r; r < block_r + rows; ++r) {
        for (int c = block_c; c < block_c + columns; ++c) {
          // Cut along the (c + 1, r)-(c, r + 1) diagonal, as the physics heightfield does.
          mesh.indices.insert(mesh.indices.end(), {at(c, r), at(c, r + 1), at(c + 1, r)});
          mesh.indices.insert(mesh.indices.end(), {at(c + 1, r), at(c, r + 1), at(c + 1, r + 1)});
        }
      }
      MeshCluster& cluster = mesh.clusters.emplace_back();
      cluster.range = {first, static_cast<std::uint32_t>(mesh.indices.size()) - first};
      const TerrainFan fan = TerrainFan::Build(mesh, width, block_c, block_r, columns, rows);
      if (!fan.indices.empty() && fan.error <= kFanTolerance) {
        cluster.coarse = {static_cast<std::uint32_t>(fans.size()), static_cast<std::uint32_t>(fan.indices.size())};
        cluster.coarse_from = kFanFrom;
        fans.insert(fans.end(), fan.indices.begin(), fan.indices.end());
      }
    }
  }
  const auto fine = static_cast<std::uint32_t>(mesh.indices.size());
  for (MeshCluster& cluster : mesh.clusters) {
    if (cluster.coarse.index_count > 0) cluster.coarse.first_index += fine;
  }
  mesh.indices.insert(mesh.indices.end(), fans.begin(), fans.end());
  mesh.MarkChanged();
  return mesh;
}

GameObject& TerrainBuilder::Build(GameObject& parent, const std::shared_ptr<const Country>& shared) {
  const Country& country = *shared;
  const TerrainGrid& grid = country.Grid();
  GameObject& terrain = parent.CreateChild("Terrain");
  GameObject& field = terrain.CreateChild("Heightfield");
  field.GetTransform().SetLocalPosition({grid.Origin().x, 0.0f, grid.Origin().y});
  field.AddComponent<HeightfieldCollider>().SetHeights(grid.Samples(), grid.Columns(), grid.Rows(), grid.CellSize());

  Material ground;
  // A headless run never draws the ground, so it never paints its colours.
  ground.texture = Texture::Painted(kColourMapSize, kColourMapSize,
                                    [shared] { return GroundColours(*shared).PaintPixels(kColourMapSize); });
  ground.detail = 0.22f;
  const int chunks = ChunkCount(country);
  for (int row = 0; row < chunks; ++row) {
    for (int column = 0; column < chunks; ++column) {
      GameObject& chunk = terrain.CreateChild("Chunk " + std::to_string(column) + "_" + std::to_string(row));
      auto& renderer = chunk.AddComponent<MeshRenderer>(std::make_shared<Mesh>(ChunkMesh(country, column, row)), ground);
      // Hills shading themselves cost a whole shadow pass over the ground for little gain.
      renderer.cast_shadows = false;
      renderer.mesh->release_after_upload = true;
    }
  }
  return terrain;
}

}  // namespace fm
