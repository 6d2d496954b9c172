/*
 * Holds the fixed tables behind the settings screen: what a row may store, what it shows for that,
 * and which details a preset brings. Indices count from 1, and lookups compare the exact stored
 * string, case included. The shadow and anti-aliasing values must agree with the strings
 * engine_graphics accepts.
 */
#include "game/settings/SettingsOptions.h"

#include <array>
#include <cmath>

#include "game/data/PreferenceKeys.h"

namespace fm {

std::optional<int> OptionRow::IndexOf(std::string_view value) const {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] == value) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// With 4 choices, 4 and +1 give 5 and wrap to 1; 1 and -1 give 0 and wrap to 4. An index of 9 with
// step 0 also ends at 1.
int OptionRow::Step(int index, int step) const {
  int next = index + step;
  if (next <= 0) next = Count();
  if (next > Count()) next = 1;
  return next;
}

namespace options {

// Values and texts share one index, so they need the same length and order. The last number is how
// many option images ShowIndex() colours.
const OptionRow& Graphics() {
  static const OptionRow row{pref::Graphics,
                             {"Low", "Medium", "High", "Special", "Custom"},
                             {"LOW", "MEDIUM", "HIGH", "SPECIAL", "CUSTOM"},
                             5};
  return row;
}

const OptionRow& Shadows() {
  static const OptionRow row{pref::Shadows, {"Off", "Low", "Medium", "High"}, {"OFF", "LOW", "MEDIUM", "HIGH"}, 4};
  return row;
}

const OptionRow& AntiAliasing() {
  static const OptionRow row{pref::AntiAliasing, {"Off", "2X"}, {"OFF", "2X"}, 2};
  return row;
}

// A new distance needs an entry in CameraFarMetres() too, or the camera would keep its own.
const OptionRow& CameraFar() {
  static const OptionRow row{pref::CameraFar, {"400m", "600m", "800m"}, {"400m", "600m", "800m"}, 3};
  return row;
}

const OptionRow& Effects() {
  static const OptionRow row{pref::Effects, {"Off", "On"}, {"OFF", "ON"}, 2};
  return row;
}

const OptionRow& ControlSide() {
  static const OptionRow row{pref::ControlSide, {"Left", "Right"}, {"LEFT", "RIGHT"}, 2};
  return row;
}

}  // namespace options

// "Custom" has no entry and returns null, which callers take as a sign to use the stored details.
const GraphicsPreset* FindGraphicsPreset(std::string_view name) {
  static const std::array<GraphicsPreset, 4> presets{{
      {"Low", 0, "Off", "Off", "400m", "Off", "Half"},
      {"Medium", 2, "Low", "Off", "400m", "Off", "Full"},
      {"High", 3, "Medium", "Off", "600m", "Off", "Full"},
      {"Special", 5, "High", "2X", "800m", "On", "Full"},
  }};
  for (const GraphicsPreset& preset : presets) {
    if (preset.name == name) return &preset;
  }
  return nullptr;
}

std::string DecibelText(float level) {
  if (!std::isfinite(level)) return "- dB";
  // Rounded first, so that a level just below zero reads "0 dB" and not "-0 dB".
  const long whole = std::lround(level);
  return std::to_string(whole) + " dB";
}

std::optional<float> CameraFarMetres(std::string_view value) {
  if (value == "400m") return 400.0f;
  if (value == "600m") return 600.0f;
  if (value == "800m") return 800.0f;
  return std::nullopt;
}

}  // namespace fm
