/*
 * Holds a working copy of one table row, which the setters then adjust without touching the table.
 * Shadows are kept as two facts, on or off and a resolution, and the copy's shadow value is
 * derived from them after each change. Choosing a level overwrites the whole copy, so adjustments
 * must come after it.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include <cmath>

#include "platform/core/Log.h"

namespace fm {

namespace {
// An index into the table below: 2 is "Medium".
constexpr int kDefaultLevel = 2;

bool UsableDistance(float metres, const char* what) {
  if (std::isfinite(metres) && metres > 0.0f) return true;
  Log::Warning("quality: ", what, " of ", metres, " m ignored; it must be above zero");
  return false;
}
}  // namespace

QualitySettings::QualitySettings() { SetLevel(kDefaultLevel); }

const std::vector<QualityLevel>& QualitySettings::Levels() {
  // Rows are positional, in the order of the struct's fields. The upper three stop after
  // anti-aliasing and take the defaults for the rest: full render scale, per-pixel shading, views
  // into textures every frame. A new field in the middle of the struct would shift the values
  // here.
  static const std::vector<QualityLevel> levels = {
      {"Very Low", 150.0f, 0.0f, 0.5f, ShadowQuality::Off, AntiAliasing::None, 1.0f / 3.0f, MeshShading::PerVertex, 4, 75.0f, true},
      {"Low", 200.0f, 40.0f, 0.75f, ShadowQuality::Low, AntiAliasing::None, 0.55f, MeshShading::PerVertexWithShadows, 2, 0.0f},
      {"Medium", 250.0f, 60.0f, 1.0f, ShadowQuality::Medium, AntiAliasing::None, 0.6f, MeshShading::PerVertexWithShadows, 2, 0.0f},
      {"High", 600.0f, 80.0f, 1.25f, ShadowQuality::Medium, AntiAliasing::Msaa2},
      {"Very High", 800.0f, 100.0f, 1.5f, ShadowQuality::High, AntiAliasing::Msaa2},
      {"Ultra", 1200.0f, 150.0f, 2.0f, ShadowQuality::High, AntiAliasing::Msaa2},
  };
  return levels;
}

int QualitySettings::ShadowMapSize(ShadowQuality quality) {
  switch (quality) {
    case ShadowQuality::Off: return 0;
    case ShadowQuality::Low: return 512;
    case ShadowQuality::Medium: return 1024;
    case ShadowQuality::High: return 2048;
  }
  return 0;
}

bool QualitySettings::SetLevel(int index) {
  if (index < 0 || index >= static_cast<int>(Levels().size())) {
    Log::Warning("quality: no level ", index, "; staying at \"", LevelName(), "\"");
    return false;
  }
  level_ = index;
  current_ = Levels()[static_cast<std::size_t>(index)];
  shadows_on_ = current_.shadows != ShadowQuality::Off;
  // A level without shadows still needs a resolution to come back to: "Very Low" remembers Low, so
  // enabling shadows there gives a 512 map.
  shadow_resolution_ = shadows_on_ ? current_.shadows : ShadowQuality::Low;
  return true;
}

void QualitySettings::SetRenderScale(float scale) {
  // Clamping alone would let NaN through, since it compares false with both bounds.
  if (!std::isfinite(scale)) {
    Log::Warning("quality: render scale ", scale, " ignored");
    return;
  }
  current_.render_scale = std::clamp(scale, 0.25f, 1.0f);
}

bool QualitySettings::SetLevel(std::string_view name) {
  for (std::size_t i = 0; i < Levels().size(); ++i) {
    // The match is exact, including case and spaces: "very high" is unknown.
    if (Levels()[i].name == name) return SetLevel(static_cast<int>(i));
  }
  Log::Warning("quality: unknown level \"", name, "\"; staying at \"", LevelName(), "\"");
  return false;
}

void QualitySettings::SetDrawDistance(float metres) {
  if (UsableDistance(metres, "draw distance")) current_.draw_distance = metres;
}

void QualitySettings::SetShadowDistance(float metres) {
  if (UsableDistance(metres, "shadow distance")) current_.shadow_distance = metres;
}

void QualitySettings::SetShadows(ShadowQuality quality) {
  shadows_on_ = quality != ShadowQuality::Off;
  // Off must not overwrite the remembered value: High, then Off, then enabled again gives High.
  if (shadows_on_) shadow_resolution_ = quality;
  UpdateShadows();
}

void QualitySettings::SetShadowsEnabled(bool on) {
  shadows_on_ = on;
  UpdateShadows();
}

void QualitySettings::SetShadowResolution(ShadowQuality resolution) {
  // Keeping Off as the resolution would leave shadows enabled yet draw none.
  if (resolution == ShadowQuality::Off) {
    Log::Warning("quality: a shadow resolution of \"off\" ignored; shadows are switched off on their own");
    return;
  }
  shadow_resolution_ = resolution;
  UpdateShadows();
}

void QualitySettings::SetAntiAliasing(AntiAliasing anti_aliasing) { current_.anti_aliasing = anti_aliasing; }

}  // namespace fm
