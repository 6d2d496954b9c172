/*
 * Holds one decibel level per group and turns levels into linear gains on request. Parameter names
 * go through GroupOf, and the group's enum value is the index into the level array, so a new group
 * needs a name there and a larger array.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <optional>

#include "platform/core/Log.h"

namespace fm {
namespace {

std::optional<AudioGroup> GroupOf(std::string_view parameter) {
  if (parameter == "MasterEx") return AudioGroup::Master;
  if (parameter == "MusicEx") return AudioGroup::Music;
  if (parameter == "SfxEx") return AudioGroup::Sfx;
  return std::nullopt;
}

}  // namespace

float AudioMixer::DecibelsToGain(float decibels) {
  // Written as a negated comparison so that NaN gives 0 too. Above the limit, -20 dB gives 0.1.
  if (!(decibels > kSilentDecibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  const std::optional<AudioGroup> group = GroupOf(name);
  if (!group) {
    Log::Warning("Audio mixer: no exposed parameter \"", name, "\"");
    return false;
  }
  // NaN is stored as -80, so GetFloat never hands it back.
  decibels_[static_cast<std::size_t>(*group)] = std::isnan(decibels) ? kSilentDecibels : decibels;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  const std::optional<AudioGroup> group = GroupOf(name);
  if (!group) {
    Log::Warning("Audio mixer: no exposed parameter \"", name, "\"");
    return false;
  }
  decibels = decibels_[static_cast<std::size_t>(*group)];
  return true;
}

float AudioMixer::GroupGain(AudioGroup group) const {
  const float master = DecibelsToGain(decibels_[static_cast<std::size_t>(AudioGroup::Master)]);
  // Returns early so that Master is not multiplied by itself.
  if (group == AudioGroup::Master) return master;
  return master * DecibelsToGain(decibels_[static_cast<std::size_t>(group)]);
}

}  // namespace fm
