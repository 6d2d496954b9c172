#include "platform/audio/ProceduralClips.h"

#include "platform/audio/ClipRecipes.h"
#include "platform/core/Log.h"

namespace fm {

ProceduralClips::ProceduralClips() {
  using Recipe = AudioClip (*)();
  static constexpr Recipe kRecipes[] = {
      clip_recipes::BtnClick,       clip_recipes::Transition,      clip_recipes::Achievement,
      clip_recipes::Error,          clip_recipes::TrailerAttach,   clip_recipes::Alert,
      clip_recipes::Horn1,          clip_recipes::Horn2,           clip_recipes::EngineStart1,
      clip_recipes::EngineStart2,   clip_recipes::EngineLoop,      clip_recipes::SeatBeltWarning,
      clip_recipes::SeatBeltClick,  clip_recipes::HandBrake,       clip_recipes::BrakePressure,
      clip_recipes::IndicatorTick,  clip_recipes::ReverseBeeper,   clip_recipes::Rain,
      clip_recipes::MenuMusic1,     clip_recipes::MenuMusic2,      clip_recipes::Cow,
      clip_recipes::Sheep,          clip_recipes::Chicken,
  };
  for (Recipe recipe : kRecipes) {
    auto clip = std::make_shared<const AudioClip>(recipe());
    names_.push_back(clip->Name());
    clips_.push_back(std::move(clip));
  }
}

std::shared_ptr<const AudioClip> ProceduralClips::Get(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return clips_[i];
  }
  Log::Warning("Audio: no clip named \"", name, "\"");
  return nullptr;
}

const ProceduralClips& ProceduralClips::Shared() {
  static const ProceduralClips clips;
  return clips;
}

}  // namespace fm
