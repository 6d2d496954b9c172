/*
 * Translates stored graphics strings into calls on the quality settings and the vehicle camera. A
 * quality level is selected first and the shadow and anti-aliasing choices are laid over it, so
 * the order in ApplyStored() matters. Unknown strings come back as false or an empty optional, and
 * the functions here that read the store log them and keep what is set.
 */
#include "game/settings/EngineGraphics.h"

#include "game/data/PreferenceKeys.h"
#include "game/settings/SettingsOptions.h"
#include "platform/core/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/vehicle/VehicleCamera.h"

namespace fm::engine_graphics {

namespace {
/// The level a "Custom" choice runs at is whichever was selected last.
const IntKey kQualityLevel{"QualityLevel", 0, KeyOwner::None};
}  // namespace

// The index is stored after SetLevel() accepts it, so a refused level does not replace the
// remembered one.
bool SelectQualityLevel(QualitySettings& quality, int index) {
  if (!quality.SetLevel(index)) return false;
  kQualityLevel.Set(index);
  return true;
}

bool ApplyShadows(QualitySettings& quality, std::string_view value) {
  if (value == "Off") {
    quality.SetShadowsEnabled(false);
  } else if (value == "Low") {
    quality.SetShadowsEnabled(true);
    quality.SetShadowResolution(ShadowQuality::Low);
  } else if (value == "Medium") {
    quality.SetShadowResolution(ShadowQuality::Medium);
  } else if (value == "High") {
    quality.SetShadowsEnabled(true);
    quality.SetShadowResolution(ShadowQuality::High);
  } else {
    return false;
  }
  return true;
}

bool ApplyAntiAliasing(QualitySettings& quality, std::string_view value) {
  if (value == "Off") {
    quality.SetAntiAliasing(AntiAliasing::None);
  } else if (value == "2X") {
    quality.SetAntiAliasing(AntiAliasing::Msaa2);
  } else {
    return false;
  }
  return true;
}

void ApplyStored(QualitySettings& quality) {
  const std::string graphics = pref::Graphics.Get();
  const GraphicsPreset* preset = FindGraphicsPreset(graphics);
  // A named preset brings its own level, for example 3 for "High"; "Custom" and unknown names are
  // not presets and use the remembered level.
  const int level = preset != nullptr ? preset->quality_level : kQualityLevel.Get();
  // A level the list does not have falls back to 0; the stored number stays as it is.
  if (!quality.SetLevel(level)) quality.SetLevel(0);
  // A preset's own details are what it stored; a "Custom" choice's are the player's.
  const std::string shadows = pref::Shadows.Get();
  const std::string samples = pref::AntiAliasing.Get();
  if (!ApplyShadows(quality, shadows)) Log::Warning("settings: stored shadows \"", shadows, "\" unknown; kept the level's");
  if (!ApplyAntiAliasing(quality, samples)) {
    Log::Warning("settings: stored anti-aliasing \"", samples, "\" unknown; kept the level's");
  }
}

void ApplyCameraFar(VehicleCamera& camera) {
  const std::string value = pref::CameraFar.Get();
  if (const std::optional<float> metres = CameraFarMetres(value)) {
    camera.SetFarClip(*metres);
  } else {
    Log::Warning("settings: stored camera distance \"", value, "\" unknown; the camera keeps its own");
  }
}

}  // namespace fm::engine_graphics
