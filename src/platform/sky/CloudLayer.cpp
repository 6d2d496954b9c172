#include "platform/sky/CloudLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"

namespace fm {

namespace {

constexpr int kSize = CloudLayer::kTextureSize;
// Cover changes smaller than this keep the texture, so a weather blend re-uploads rarely.
constexpr float kCoverStep = 1.0f / 64.0f;

std::uint32_t Next(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Value noise on a lattice of `period` cells that wraps at the texture's edge, so the texture
// repeats without seams.
std::vector<float> WrappingNoise(int period, std::uint32_t& state) {
  std::vector<float> lattice(static_cast<std::size_t>(period * period));
  for (float& v : lattice) v = static_cast<float>(Next(state) >> 8) / static_cast<float>(1u << 24);
  std::vector<float> out(static_cast<std::size_t>(kSize * kSize));
  const float cell = static_cast<float>(kSize) / static_cast<float>(period);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float fx = static_cast<float>(x) / cell;
      const float fy = static_cast<float>(y) / cell;
      const int x0 = static_cast<int>(fx) % period;
      const int y0 = static_cast<int>(fy) % period;
      const int x1 = (x0 + 1) % period;
      const int y1 = (y0 + 1) % period;
      float tx = fx - std::floor(fx);
      float ty = fy - std::floor(fy);
      tx = tx * tx * (3.0f - 2.0f * tx);
      ty = ty * ty * (3.0f - 2.0f * ty);
      const auto at = [&](int lx, int ly) { return lattice[static_cast<std::size_t>(ly * period + lx)]; };
      const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
      const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
      out[static_cast<std::size_t>(y * kSize + x)] = top + (bottom - top) * ty;
    }
  }
  return out;
}

constexpr int kRings = 12;
constexpr int kSegments = 40;

// Centred on the eye: `height` overhead, curving down to just below eye level at `radius`.
Mesh Dome(float height, float radius) {
  Mesh mesh;
  const float rim = -0.1f * height;
  const auto add = [&](float x, float z) {
    const float d = std::min(std::sqrt(x * x + z * z) / radius, 1.0f);
    mesh.positions.emplace_back(x, rim + (height - rim) * (1.0f - d * d), z);
    // Normals point up although the faces look down: the sun then lights the clouds by its height.
    mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
    mesh.uvs.emplace_back(x / CloudLayer::kTileMetres, z / CloudLayer::kTileMetres);
  };
  add(0.0f, 0.0f);
  for (int ring = 1; ring <= kRings; ++ring) {
    const float r = radius * static_cast<float>(ring) / static_cast<float>(kRings);
    for (int s = 0; s < kSegments; ++s) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(kSegments);
      add(r * std::cos(angle), r * std::sin(angle));
    }
  }
  // Every face is wound to look at the eye in the middle.
  const auto face = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = mesh.positions[a];
    const glm::vec3 outward = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    if (glm::dot(outward, -pa) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  };
  const auto at = [](int ring, int s) {
    return ring == 0 ? 0u : static_cast<std::uint32_t>(1 + (ring - 1) * kSegments + (s % kSegments));
  };
  for (int s = 0; s < kSegments; ++s) face(0, at(1, s), at(1, s + 1));
  for (int ring = 1; ring < kRings; ++ring) {
    for (int s = 0; s < kSegments; ++s) {
      face(at(ring, s), at(ring + 1, s), at(ring + 1, s + 1));
      face(at(ring, s), at(ring + 1, s + 1), at(ring, s + 1));
    }
  }
  mesh.MarkChanged();
  return mesh;
}

}  // namespace

void CloudLayer::Build(GameObject& object, std::uint32_t seed) {
  std::uint32_t state = seed == 0 ? 0x9e3779b9u : seed;
  density_.assign(static_cast<std::size_t>(kSize * kSize), 0.0f);
  const struct {
    int period;
    float weight;
  } octaves[] = {{4, 0.55f}, {8, 0.3f}, {16, 0.15f}};
  for (const auto& octave : octaves) {
    const std::vector<float> layer = WrappingNoise(octave.period, state);
    for (std::size_t i = 0; i < density_.size(); ++i) density_[i] += layer[i] * octave.weight;
  }
  sorted_density_ = density_;
  std::sort(sorted_density_.begin(), sorted_density_.end());

  texture_ = Texture::Solid(255, 255, 255, 0);
  Material material;
  material.texture = texture_;
  material.alpha_cutoff = 0.5f;
  material.weathered = false;
  auto& renderer = object.AddComponent<MeshRenderer>(std::shared_ptr<Mesh>(), material);
  renderer.cast_shadows = false;
  // Its dome round the eye is nearest of all: drawn first, it would be shaded where hills then cover it.
  renderer.behind_scenery = true;
  renderer_ = renderer;
  shown_cover_ = -1.0f;
  built_height_ = built_radius_ = 0.0f;
}

void CloudLayer::SetCover(float cover) {
  cover = std::clamp(cover, 0.0f, 1.0f);
  if (!texture_ || std::abs(cover - shown_cover_) < kCoverStep) return;
  Paint(cover);
}

void CloudLayer::Paint(float cover) {
  const std::size_t count = sorted_density_.size();
  // The threshold at this quantile makes exactly `cover` of the texels cloud.
  const auto below = static_cast<std::size_t>(std::lround((1.0f - cover) * static_cast<float>(count)));
  const float threshold = below >= count ? 2.0f : sorted_density_[below];
  std::vector<std::uint8_t> rgba(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    const float above = density_[i] - threshold;
    // Soft edges around the cut make the filtered outline smooth; thick middles are darker below.
    const float alpha = std::clamp(above / 0.04f + 0.5f, 0.0f, 1.0f);
    const float shade = 1.0f - 0.3f * std::clamp(above / 0.25f, 0.0f, 1.0f);
    const auto grey = static_cast<std::uint8_t>(std::lround(255.0f * shade));
    rgba[i * 4 + 0] = grey;
    rgba[i * 4 + 1] = grey;
    rgba[i * 4 + 2] = grey;
    rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(255.0f * alpha));
  }
  texture_->SetPixels(kSize, kSize, std::move(rgba));
  shown_cover_ = cover;
}

void CloudLayer::Place(const glm::vec3& camera, float height, float radius, float lift, const glm::vec2& scroll) {
  MeshRenderer* renderer = renderer_.Get();
  if (renderer == nullptr || !(height > 0.0f) || !(radius > 0.0f)) return;
  const auto changed = [](float built, float wanted) { return std::abs(built - wanted) > 0.01f * wanted; };
  if (!renderer->mesh || changed(built_height_, height) || changed(built_radius_, radius)) {
    renderer->mesh = std::make_shared<Mesh>(Dome(height, radius));
    built_height_ = height;
    built_radius_ = radius;
  }
  renderer->GetTransform().SetWorldPosition({camera.x, camera.y + lift, camera.z});
  // The dome travels with the camera; shifting its texture back by the same amount keeps the
  // clouds fixed over the ground.
  glm::vec2 offset = glm::vec2(camera.x, camera.z) / kTileMetres + scroll;
  offset -= glm::floor(offset);
  renderer->material.uv_offset = offset;
}

void CloudLayer::Tint(const glm::vec3& tint, const glm::vec3& glow) {
  MeshRenderer* renderer = renderer_.Get();
  if (renderer == nullptr) return;
  renderer->material.color = glm::vec4(tint, 1.0f);
  renderer->material.emissive = glow;
}

}  // namespace fm
