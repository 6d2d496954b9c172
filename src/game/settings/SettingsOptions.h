#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class StringKey;

/// One option row of the settings screen: the stored values in order (index 1 is the first), the
/// text each shows, and how many option images sit behind it.
struct OptionRow {
  const StringKey& key;
  std::vector<std::string> values;
  std::vector<std::string> texts;
  int images = 0;

  int Count() const { return static_cast<int>(values.size()); }
  /// The 1-based index of `value`, none when it is not in the row.
  std::optional<int> IndexOf(std::string_view value) const;
  /// `index` moved by `step`, wrapping past either end.
  int Step(int index, int step) const;
};

namespace options {
const OptionRow& Graphics();
const OptionRow& Shadows();
const OptionRow& AntiAliasing();
const OptionRow& CameraFar();
const OptionRow& Effects();
const OptionRow& ControlSide();
}  // namespace options

/// What a named graphics preset writes; "Custom" has none.
struct GraphicsPreset {
  std::string name;
  int quality_level;
  std::string shadows, anti_aliasing, camera_far, effects, texture_quality;
};
const GraphicsPreset* FindGraphicsPreset(std::string_view name);

/// A volume as its slider shows it: whole decibels, "-15 dB", "0 dB".
std::string DecibelText(float level);

/// "400m" -> 400; none for a value outside the row.
std::optional<float> CameraFarMetres(std::string_view value);

}  // namespace fm
