#include "game/environment/AnimalSfx.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fm {

void AnimalSfx::OnFirstFrame() {
  AnimalAudioSource = Owner().GetComponent<AudioSource>();
  if (AnimalAudioSource == nullptr) {
    Log::Warning("AnimalSfx: \"", Owner().Path(), "\" has no sound player; it stays silent");
    return;
  }
  started_ = true;
  calling_ = StartRoutine(CallCo(), "CallCo");
}

void AnimalSfx::OnEnabled() {
  // Routines end when the object is hidden (a pasture out of reach); calling again starts over
  // once it is shown.
  if (started_ && !IsRoutineRunning(calling_)) calling_ = StartRoutine(CallCo(), "CallCo");
}

Routine AnimalSfx::CallCo() {
  Random& rng = GetEngine().Rng();
  co_await WaitRealSeconds{static_cast<double>(rng.Range(5, 10))};
  for (;;) {
    co_await WaitRealSeconds{static_cast<double>(rng.Range(15.0f, 30.0f))};
    if (AnimalAudioSource == nullptr) co_return;
    AnimalAudioSource->volume = rng.Range(0.1f, 0.4f);
    AnimalAudioSource->Play();
  }
}

}  // namespace fm
