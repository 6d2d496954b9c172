#include "platform/audio/ProceduralClips.h"

#include "platform/audio/ClipRecipes.h"
#include "platform/core/Log.h"

namespace fm {

ProceduralClips::ProceduralClips() {
  using Recipe = AudioClip (*)();
  struct Entry {
    const char* name;
    Recipe recipe;
  };
  static constexpr Entry kRecipes[] = {
      {"BtnClick", clip_recipes::BtnClick},
      {"Transition", clip_recipes::Transition},
      {"Achievement", clip_recipes::Achievement},
      {"Error", clip_recipes::Error},
      {"TrailerAttach", clip_recipes::TrailerAttach},
      {"Alert", clip_recipes::Alert},
      {"Horn1", clip_recipes::Horn1},
      {"Horn2", clip_recipes::Horn2},
      {"EngineStart1", clip_recipes::EngineStart1},
      {"EngineStart2", clip_recipes::EngineStart2},
      {"EngineLoop", clip_recipes::EngineLoop},
      {"SeatBeltWarning", clip_recipes::SeatBeltWarning},
      {"SeatBeltClick", clip_recipes::SeatBeltClick},
      {"HandBrake", clip_recipes::HandBrake},
      {"BrakePressure", clip_recipes::BrakePressure},
      {"IndicatorTick", clip_recipes::IndicatorTick},
      {"ReverseBeeper", clip_recipes::ReverseBeeper},
      {"Rain", clip_recipes::Rain},
      {"MenuMusic1", clip_recipes::MenuMusic1},
      {"MenuMusic2", clip_recipes::MenuMusic2},
      {"Cow", clip_recipes::Cow},
      {"Sheep", clip_recipes::Sheep},
      {"Chicken", clip_recipes::Chicken},
  };
  for (const Entry& entry : kRecipes) {
    // Each sound is synthesised when first played: a run that never plays the menu tunes (a
    // headless drive) never makes their megabytes.
    const Recipe recipe = entry.recipe;
    names_.emplace_back(entry.name);
    clips_.push_back(std::make_shared<const AudioClip>(entry.name, [recipe] { return recipe().TakeSamples(); }));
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
