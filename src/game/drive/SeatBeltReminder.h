#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace fm {

class AudioClip;
class AudioSource;
class Component;
class Image;

/// The cockpit's seat-belt lamp and warning, alike in the drive and in the tutorial: above the
/// belt speed with the belt open the lamp blinks red and white and the warning sounds; back
/// under it the lamp stays red; once fastened it turns green with the belt's click. The parts
/// and the two flags stay the owner's own fields, and the routines run as the owner's, under the
/// names "FastenSeatBeltCo" and "SeatBeltBlinking".
struct SeatBeltReminder {
  static constexpr glm::vec3 kRed{1.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
  static constexpr glm::vec3 kGreen{0.0f, 1.0f, 0.0f};

  Component& owner;
  const Ref<Image>& lamp;
  const Ref<AudioSource>& sound;
  const std::shared_ptr<const AudioClip>& warning;
  const std::shared_ptr<const AudioClip>& fastened_click;
  bool& fastened;
  bool& checking;

  /// One step of the check at `speed` in km/h: starts the warning above the belt speed, stops it
  /// back under; nothing once fastened.
  void Check(float speed) const;
  void StartWarning() const;
  void StopWarning() const;
  void Fasten() const;
  /// The lamp in `colour` at the interface's opacity.
  void SetLamp(const glm::vec3& colour) const;

 private:
  // By value: a routine outlives the call that made it, not the owner it belongs to.
  static Routine WarningSound(SeatBeltReminder belt);
  static Routine Blinking(SeatBeltReminder belt);
};

}  // namespace fm
