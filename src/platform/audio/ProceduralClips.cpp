/*
 * Keeps a table that ties each sound name to a recipe function and to the sample count that recipe
 * yields, so a clip can be described before it is synthesised. The constructor copies the table
 * into two parallel vectors, with names_[i] belonging to entries_[i], and wraps the short sounds
 * in clips at once. Get looks a name up and hands out either that lasting clip or a long one
 * shared between its current holders.
 */
#include "platform/audio/ProceduralClips.h"

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"

namespace fm {

ProceduralClips::ProceduralClips() {
  struct Named {
    const char* name;
    Recipe recipe;
    std::size_t samples;
  };
  const auto made = [](float seconds) { return ClipSynth::SampleCount(seconds); };
  const Named recipes[] = {
      {"BtnClick", clip_recipes::BtnClick, made(0.06f)},
      {"Transition", clip_recipes::Transition, made(0.8f)},
      {"Achievement", clip_recipes::Achievement, made(1.2f)},
      {"Error", clip_recipes::Error, made(0.45f)},
      {"TrailerAttach", clip_recipes::TrailerAttach, made(0.5f)},
      {"Alert", clip_recipes::Alert, made(0.8f)},
      {"Horn1", clip_recipes::Horn1, made(0.9f)},
      {"Horn2", clip_recipes::Horn2, made(1.1f)},
      {"EngineStart1", clip_recipes::EngineStart1, made(2.0f)},
      {"EngineStart2", clip_recipes::EngineStart2, made(2.5f)},
      {"EngineLoop", clip_recipes::EngineLoop, made(1.0f)},
      {"SeatBeltWarning", clip_recipes::SeatBeltWarning, made(1.2f)},
      {"SeatBeltClick", clip_recipes::SeatBeltClick, made(0.15f)},
      {"HandBrake", clip_recipes::HandBrake, made(0.55f)},
      {"BrakePressure", clip_recipes::BrakePressure, made(0.9f)},
      {"IndicatorTick", clip_recipes::IndicatorTick, made(0.05f)},
      {"ReverseBeeper", clip_recipes::ReverseBeeper, made(0.8f)},
      {"Rain", clip_recipes::Rain, ClipSynth::LoopedSampleCount(4.5f, 0.5f)},
      {"MenuMusic1", clip_recipes::MenuMusic1, made(0.5f * 32)},  // 32 beats
      {"MenuMusic2", clip_recipes::MenuMusic2, made(0.6f * 20)},  // 20 beats
      {"Cow", clip_recipes::Cow, made(1.6f)},
      {"Sheep", clip_recipes::Sheep, made(0.9f)},
      {"Chicken", clip_recipes::Chicken, made(1.0f)},
      {"EagleCry", clip_recipes::EagleCry, made(1.4f)},
      {"Wind", clip_recipes::Wind, ClipSynth::LoopedSampleCount(6.0f, 0.8f)},
      {"NightAmbience", clip_recipes::NightAmbience, ClipSynth::LoopedSampleCount(5.0f, 0.5f)},
      {"Thunder", clip_recipes::Thunder, made(3.5f)},
  };
  // The length given here must equal what the recipe renders: MenuMusic1 has 8 bars of 4 beats at
  // 0.5 s, so 32 beats and 16 s.
  for (const Named& entry : recipes) {
    names_.emplace_back(entry.name);
    // The reference is used only within this pass, because the next emplace_back may move the
    // entries.
    Entry& made_entry = entries_.emplace_back(Entry{entry.recipe, entry.samples, nullptr, {}});
    if (static_cast<double>(entry.samples) <= kKeptSeconds * AudioClip::kSampleRate) {
      made_entry.kept = Make(names_.back(), made_entry);
    }
  }
}

std::shared_ptr<const AudioClip> ProceduralClips::Make(const std::string& name, const Entry& entry) {
  // Each sound is synthesised when first mixed: a run that never plays the menu tunes, or plays
  // everything to a silent backend (a headless drive), never makes their megabytes.
  const Recipe recipe = entry.recipe;
  // The lambda copies the function pointer and not the entry, so it stays valid when entries_
  // reallocates.
  return std::make_shared<const AudioClip>(name, entry.samples, [recipe] { return recipe().TakeSamples(); });
}

std::shared_ptr<const AudioClip> ProceduralClips::Get(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] != name) continue;
    Entry& entry = entries_[i];
    // Read without the lock, since kept is set only in the constructor.
    if (entry.kept) return entry.kept;
    // Checking and refilling in_use under one lock lets two threads asking for the same long clip
    // share one object.
    const std::lock_guard<std::mutex> lock(mutex_);
    std::shared_ptr<const AudioClip> clip = entry.in_use.lock();
    if (!clip) {
      clip = Make(names_[i], entry);
      // Only a weak reference is stored, so the clip dies with its last outside holder.
      entry.in_use = clip;
    }
    return clip;
  }
  Log::Warning("Audio: no clip named \"", name, "\"");
  return nullptr;
}

const ProceduralClips& ProceduralClips::Shared() {
  static const ProceduralClips clips;
  return clips;
}

}  // namespace fm
