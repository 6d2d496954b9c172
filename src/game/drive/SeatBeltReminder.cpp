/*
 * Turns a stream of speed readings into a lamp and sound warning that starts and stops once per
 * crossing of the limit. The checking flag remembers that a warning is running, so Check can be
 * called on every physics step without restarting the routines. The methods are const yet change
 * the owner's flags, because the struct holds references to them.
 */
#include "game/drive/SeatBeltReminder.h"

#include "game/data/PreferenceKeys.h"
#include "game/drive/TractorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace fm {

namespace {
void PlayFromStart(const Ref<AudioSource>& source, const std::shared_ptr<const AudioClip>& clip) {
  if (AudioSource* s = source.Get()) {
    s->clip = clip;
    s->Play();
  }
}
}  // namespace

void SeatBeltReminder::Check(float speed) const {
  if (fastened) return;
  // The limit itself does not warn: at exactly 10 km/h a running warning is stopped.
  if (speed > TractorController::kSeatBeltSpeed) {
    if (!checking) StartWarning();
  } else if (checking) {
    StopWarning();
  }
}

void SeatBeltReminder::SetLamp(const glm::vec3& colour) const {
  if (Image* image = lamp.Get()) image->color = glm::vec4(colour, pref::Transparency.Get());
}

void SeatBeltReminder::StartWarning() const {
  checking = true;
  owner.StartRoutine(WarningSound(*this), "FastenSeatBeltCo");
  owner.StartRoutine(Blinking(*this), "SeatBeltBlinking");
}

void SeatBeltReminder::StopWarning() const {
  checking = false;
  owner.StopRoutine("FastenSeatBeltCo");
  owner.StopRoutine("SeatBeltBlinking");
  // Blinking may have been cut off in its white half, so the lamp is put back to red explicitly.
  SetLamp(kRed);
}

void SeatBeltReminder::Fasten() const {
  fastened = true;
  checking = false;
  owner.StopRoutine("FastenSeatBeltCo");
  owner.StopRoutine("SeatBeltBlinking");
  SetLamp(kGreen);
  // The click goes through the same source as the warning and replaces its clip.
  PlayFromStart(sound, fastened_click);
}

Routine SeatBeltReminder::WarningSound(SeatBeltReminder belt) {
  PlayFromStart(belt.sound, belt.warning);
  co_await WaitRealSeconds{4.0};
}

// Has no end of its own; one cycle takes a second, and it runs until StopWarning or Fasten stops
// it by name.
Routine SeatBeltReminder::Blinking(SeatBeltReminder belt) {
  while (true) {
    belt.SetLamp(kRed);
    co_await WaitRealSeconds{0.5};
    belt.SetLamp(kWhite);
    co_await WaitRealSeconds{0.5};
  }
}

}  // namespace fm
