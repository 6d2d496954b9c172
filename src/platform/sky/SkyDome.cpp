#include "platform/sky/SkyDome.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/sky/SkyLook.h"

namespace fm {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kBandPieces = 8;
constexpr int kBandColumns = 3;
constexpr int kCapColumns = 24;
// Rows of the band, degrees: dense near the horizon, where the gradient bends most. The cap
// starts where the band ends, high enough that its bounds lie well above the eye.
constexpr float kBandRows[] = {SkyDome::kLowestElevation, -4.0f, 3.0f, 12.0f, 25.0f, 40.0f};
constexpr float kCapRows[] = {40.0f, 62.0f, 90.0f};
// The sun's light may turn this far before the normals are turned with it: textured, they only
// need to face away from it; plain, they set the gradient.
const float kTexturedTolerance = std::cos(glm::radians(30.0f));
const float kPlainTolerance = std::cos(glm::radians(0.5f));

// 1 where the sky is the horizon's colour, 0 overhead.
float HorizonWeight(float direction_y) { return std::pow(1.0f - std::clamp(direction_y, 0.0f, 1.0f), 3.0f); }

// For a plain dome: a unit normal whose light from a sun shining along `light` is `share` of
// full; textured, every normal faces away from it.
glm::vec3 NormalFor(const glm::vec3& light, float share) {
  const glm::vec3 axis = std::abs(light.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 across = glm::normalize(glm::cross(light, axis));
  return -light * share + across * std::sqrt(std::max(0.0f, 1.0f - share * share));
}

glm::vec3 Direction(float azimuth, float elevation_degrees) {
  const float e = glm::radians(elevation_degrees);
  return {std::cos(azimuth) * std::cos(e), std::sin(e), std::sin(azimuth) * std::cos(e)};
}

// Texel centres: row 0 is straight up, the last row the lowest elevation; never a blend with
// the opposite edge.
float RowOf(float elevation_degrees) {
  const float t = (90.0f - elevation_degrees) / (90.0f - SkyDome::kLowestElevation);
  return (0.5f + t * static_cast<float>(SkyDome::kTextureHeight - 1)) / static_cast<float>(SkyDome::kTextureHeight);
}

float ElevationOfRow(int row) {
  return 90.0f - (90.0f - SkyDome::kLowestElevation) * static_cast<float>(row) /
                     static_cast<float>(SkyDome::kTextureHeight - 1);
}

class Piece {
 public:
  Piece(float radius, const glm::vec3& light, bool plain) : radius_(radius), light_(light), plain_(plain) {}

  std::uint32_t Add(float azimuth, float elevation) {
    const glm::vec3 direction = Direction(azimuth, elevation);
    mesh_.positions.push_back(direction * radius_);
    mesh_.normals.push_back(plain_ ? NormalFor(light_, 1.0f - HorizonWeight(direction.y)) : light_);
    mesh_.uvs.emplace_back(azimuth / (2.0f * kPi), RowOf(elevation));
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
  }
  // Wound to face the eye in the middle.
  void Face(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = mesh_.positions[a];
    const glm::vec3 front = glm::cross(mesh_.positions[b] - pa, mesh_.positions[c] - pa);
    if (glm::dot(front, -pa) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  // A grid between two azimuths over `rows` elevations.
  void Grid(float from, float to, int columns, const float* rows, int row_count) {
    const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
    for (int r = 0; r < row_count; ++r) {
      for (int c = 0; c <= columns; ++c) Add(from + (to - from) * static_cast<float>(c) / static_cast<float>(columns), rows[r]);
    }
    const auto at = [&](int r, int c) { return first + static_cast<std::uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r + 1 < row_count; ++r) {
      for (int c = 0; c < columns; ++c) {
        Face(at(r, c), at(r + 1, c), at(r + 1, c + 1));
        Face(at(r, c), at(r + 1, c + 1), at(r, c + 1));
      }
    }
  }
  std::shared_ptr<Mesh> Finish() {
    mesh_.MarkChanged();
    return std::make_shared<Mesh>(std::move(mesh_));
  }

 private:
  float radius_;
  glm::vec3 light_;
  bool plain_;
  Mesh mesh_;
};

std::shared_ptr<Mesh> BandPiece(int index, float radius, const glm::vec3& light, bool plain) {
  Piece piece(radius, light, plain);
  const float width = 2.0f * kPi / static_cast<float>(kBandPieces);
  piece.Grid(width * static_cast<float>(index), width * static_cast<float>(index + 1), kBandColumns, kBandRows,
             static_cast<int>(std::size(kBandRows)));
  return piece.Finish();
}

std::shared_ptr<Mesh> Cap(float radius, const glm::vec3& light, bool plain) {
  Piece piece(radius, light, plain);
  constexpr int below_top = static_cast<int>(std::size(kCapRows)) - 1;
  piece.Grid(0.0f, 2.0f * kPi, kCapColumns, kCapRows, below_top);
  // Straight up every column meets in one point; each has its own, at its middle's azimuth.
  const std::uint32_t top_row = static_cast<std::uint32_t>((below_top - 1) * (kCapColumns + 1));
  for (int c = 0; c < kCapColumns; ++c) {
    const float azimuth = 2.0f * kPi * (static_cast<float>(c) + 0.5f) / static_cast<float>(kCapColumns);
    const std::uint32_t apex = piece.Add(azimuth, kCapRows[below_top]);
    piece.Face(top_row + static_cast<std::uint32_t>(c), apex, top_row + static_cast<std::uint32_t>(c + 1));
  }
  return piece.Finish();
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.x, d.y, d.z}) < 1.0f / 512.0f;
}

}  // namespace

void SkyDome::Build(GameObject& object) {
  texture_ = Texture::Solid(255, 255, 255);
  Material material;
  material.texture = texture_;
  material.weathered = false;
  for (int i = 0; i <= kBandPieces; ++i) {
    GameObject& holder = i < kBandPieces ? object.CreateChild("SkyBand") : object.CreateChild("SkyCap");
    auto& renderer = holder.AddComponent<MeshRenderer>(std::shared_ptr<Mesh>(), material);
    renderer.cast_shadows = false;
    renderer.behind_scenery = true;
    renderers_.emplace_back(renderer);
  }
  painted_once_ = false;
  built_radius_ = 0.0f;
}

glm::vec3 SkyDome::ColourTowards(const SkyLook& look, const glm::vec3& direction) {
  // Whiter towards the horizon, whose colour runs on below it.
  const float horizon = HorizonWeight(direction.y);
  const glm::vec3 sky = glm::mix(look.zenith_color, look.sky_color, horizon);
  // The glow under the sun spreads wide along the horizon and gathers round the sun higher up.
  const float towards_sun = std::pow(0.5f + 0.5f * glm::dot(direction, look.sun_direction), 4.0f);
  return glm::clamp(glm::mix(sky, look.sun_glow_color, towards_sun * (0.3f + 0.7f * horizon)), 0.0f, 1.0f);
}

void SkyDome::Paint(const SkyLook& look) {
  if (!texture_) return;
  const glm::vec3 now[4] = {look.zenith_color, look.sky_color, look.sun_glow_color, look.sun_direction};
  if (painted_once_ && std::equal(std::begin(now), std::end(now), std::begin(painted_), Near)) return;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kTextureWidth * kTextureHeight * 4));
  std::size_t i = 0;
  for (int row = 0; row < kTextureHeight; ++row) {
    for (int column = 0; column < kTextureWidth; ++column) {
      const float azimuth = 2.0f * kPi * (static_cast<float>(column) + 0.5f) / static_cast<float>(kTextureWidth);
      const glm::vec3 c = ColourTowards(look, Direction(azimuth, ElevationOfRow(row)));
      for (int k = 0; k < 3; ++k) rgba[i++] = static_cast<std::uint8_t>(std::lround(255.0f * c[k]));
      rgba[i++] = 255;
    }
  }
  texture_->SetPixels(kTextureWidth, kTextureHeight, std::move(rgba));
  std::copy(std::begin(now), std::end(now), std::begin(painted_));
  painted_once_ = true;
}

void SkyDome::Rebuild(float radius, const glm::vec3& light, bool plain) {
  for (int i = 0; i < static_cast<int>(renderers_.size()); ++i) {
    if (MeshRenderer* renderer = renderers_[static_cast<std::size_t>(i)].Get()) {
      renderer->mesh = i < kBandPieces ? BandPiece(i, radius, light, plain) : Cap(radius, light, plain);
    }
  }
  built_radius_ = radius;
  built_light_ = light;
  built_plain_ = plain;
}

void SkyDome::Place(const glm::vec3& camera, float radius, const SkyLook& look, const Lighting& lighting, bool plain) {
  if (!IsBuilt() || !(radius > 0.0f)) return;
  const float length = glm::length(lighting.direction);
  const glm::vec3 light = length > 1e-4f ? lighting.direction / length : glm::vec3(0.0f, -1.0f, 0.0f);
  const float tolerance = plain ? kPlainTolerance : kTexturedTolerance;
  if (std::abs(built_radius_ - radius) > 0.01f * radius || plain != built_plain_ || glm::dot(built_light_, light) < tolerance) {
    Rebuild(radius, light, plain);
  }
  if (!plain) Paint(look);
  Material material;
  material.weathered = false;
  if (plain) {
    // Lit by ambient + share x sun: the horizon's colour at no share, the zenith's at all of it.
    // Too faint a sun (the moment it hands over to the moon) leaves the horizon's colour alone.
    const glm::vec3 sun = lighting.sun;
    glm::vec3 colour(0.0f);
    if (std::min({sun.r, sun.g, sun.b}) > 0.02f) colour = (look.zenith_color - look.sky_color) / sun;
    material.color = glm::vec4(colour, 1.0f);
    material.emissive = look.sky_color - colour * lighting.ambient;
  } else {
    material.texture = texture_;
    // The texture as painted: the colour undoes the ambient light, the normals face away from the sun.
    material.color = glm::vec4(1.0f / glm::max(lighting.ambient, glm::vec3(0.01f)), 1.0f);
  }
  for (const Ref<MeshRenderer>& ref : renderers_) {
    MeshRenderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    renderer->GetTransform().SetWorldPosition(camera);
    renderer->GetTransform().SetWorldRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    renderer->material = material;
  }
}

void SkyDome::SetEnabled(bool enabled) {
  for (const Ref<MeshRenderer>& ref : renderers_) {
    if (MeshRenderer* renderer = ref.Get()) renderer->SetEnabled(enabled);
  }
}

}  // namespace fm
