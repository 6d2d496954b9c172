#pragma once

#include "platform/core/Component.h"

namespace fm {

class AudioSource;

/// An animal that calls now and then: the first call 20 to 39 s after it appears, then one
/// every 15 to 30 s, each at its own volume. Waits run in real time.
class AnimalSfx final : public Component {
 public:
  AudioSource* Source() const { return AnimalAudioSource; }

 protected:
  void OnFirstFrame() override;
  void OnEnabled() override;

 private:
  Routine CallCo();

  AudioSource* AnimalAudioSource = nullptr;
  bool started_ = false;
  RoutineHandle calling_;
};

}  // namespace fm
