#include "content/world/GroundColours.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/world/Country.h"
#include "platform/render/Texture.h"

namespace fm {

namespace {

const glm::vec3 kGrass{0.34f, 0.54f, 0.21f};
const glm::vec3 kDryGrass{0.50f, 0.58f, 0.27f};
const glm::vec3 kDirt{0.60f, 0.47f, 0.31f};
const glm::vec3 kGravel{0.60f, 0.55f, 0.45f};
const glm::vec3 kMud{0.28f, 0.20f, 0.12f};
const glm::vec3 kWater{0.22f, 0.42f, 0.60f};
const glm::vec3 kRock{0.47f, 0.45f, 0.40f};

constexpr float kYardPaint = 26.0f;
constexpr float kCentrePaint = 32.0f;
constexpr float kStreamHalfWidth = 38.0f;

float Ripple(glm::vec2 p) { return 0.5f + 0.25f * std::sin(p.x * 0.031f + std::sin(p.y * 0.017f) * 2.0f) + 0.25f * std::sin(p.y * 0.047f); }

glm::vec3 CropColour(const SceneryPlan::Field& field, glm::vec2 point) {
  const glm::vec2 local = SceneryPlan::InField(field, point);
  const bool stripe = static_cast<int>(std::floor(local.y / 4.0f)) % 2 == 0;
  switch (field.crop) {
    case SceneryPlan::Crop::Wheat:
      return stripe ? glm::vec3(0.86f, 0.73f, 0.35f) : glm::vec3(0.80f, 0.67f, 0.30f);
    case SceneryPlan::Crop::Ploughed:
      return stripe ? glm::vec3(0.42f, 0.29f, 0.19f) : glm::vec3(0.34f, 0.23f, 0.15f);
    case SceneryPlan::Crop::Green:
      return stripe ? glm::vec3(0.30f, 0.62f, 0.24f) : glm::vec3(0.25f, 0.52f, 0.20f);
    case SceneryPlan::Crop::Hay:
      return stripe ? glm::vec3(0.76f, 0.72f, 0.42f) : glm::vec3(0.62f, 0.66f, 0.34f);
  }
  return kGrass;
}

}  // namespace

GroundColours::GroundColours(const Country& country) : country_(country) {
  const auto resolve = [&](const std::vector<RoadSpot>& spots, std::vector<Spot>& out) {
    for (const RoadSpot& spot : spots) {
      const RoadPoint at = country.Roads().AtSpot(spot);
      if (at.line >= 0) out.push_back({at.position, at.direction, spot.length});
    }
  };
  resolve(country.Layout().water_crossings, water_);
  resolve(country.Layout().mud_patches, mud_);
  resolve(country.Layout().fuel_stations, fuel_);
}

glm::vec3 GroundColours::At(glm::vec2 point) const {
  const CountryLayout& layout = country_.Layout();
  for (const Spot& at : water_) {
    const glm::vec2 d = point - at.position;
    const glm::vec2 right{at.direction.y, -at.direction.x};
    const float lateral = glm::dot(d, right);
    // A stream that meanders a little as it crosses.
    const float along = glm::dot(d, at.direction) + 3.0f * std::sin(lateral * 0.12f);
    if (std::abs(along) < at.length * 0.5f && std::abs(lateral) < kStreamHalfWidth) return kWater;
  }
  const float half_road = layout.terrain.road_width * 0.5f;
  const float offset = country_.Roads().OffsetWithin(point, half_road + 3.0f);
  if (offset < half_road + 0.6f) {
    for (const Spot& at : mud_) {
      if (glm::distance(point, at.position) < at.length * 0.5f) return kMud;
    }
    return kDirt;
  }
  for (const CountryLocation& location : layout.locations) {
    if (glm::distance(point, location.centre) < kCentrePaint || glm::distance(point, location.yard_centre) < kYardPaint) {
      return kGravel;
    }
  }
  for (const Spot& at : fuel_) {
    if (glm::distance(point, at.position) < 9.0f) return kGravel;
  }
  if (const SceneryPlan::Field* field = country_.Scenery().FieldAt(point)) return CropColour(*field, point);
  const glm::vec3 normal = country_.Grid().NormalAt(point);
  glm::vec3 grass = glm::mix(kGrass, kDryGrass, Ripple(point) * 0.6f);
  if (offset < half_road + 3.0f) grass = glm::mix(kDirt, grass, (offset - half_road - 0.6f) / 2.4f);
  return glm::mix(grass, kRock, std::clamp((0.93f - normal.y) * 6.0f, 0.0f, 0.7f));
}

std::shared_ptr<Texture> GroundColours::Paint(int resolution) const {
  resolution = std::clamp(resolution, 2, 4096);
  const TerrainGrid& grid = country_.Grid();
  const float extent = static_cast<float>(grid.Columns() - 1) * grid.CellSize();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution) * 4u);
  for (int row = 0; row < resolution; ++row) {
    for (int column = 0; column < resolution; ++column) {
      const glm::vec2 point = grid.Origin() + (glm::vec2(static_cast<float>(column), static_cast<float>(row)) + 0.5f) *
                                                  (extent / static_cast<float>(resolution));
      const glm::vec3 colour = glm::clamp(At(point), 0.0f, 1.0f);
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(resolution) +
                                  static_cast<std::size_t>(column)) * 4u];
      p[0] = static_cast<std::uint8_t>(colour.r * 255.0f);
      p[1] = static_cast<std::uint8_t>(colour.g * 255.0f);
      p[2] = static_cast<std::uint8_t>(colour.b * 255.0f);
      p[3] = 255;
    }
  }
  return Texture::FromPixels(resolution, resolution, std::move(pixels));
}

}  // namespace fm
