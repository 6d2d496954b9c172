#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class MeshRenderer;

/// A rotating amber beacon seen from outside: its glow pulses twice a second.
class BeaconBlink final : public Component {
 public:
  Ref<MeshRenderer> glow;
  glm::vec3 bright{1.8f, 0.8f, 0.1f};
  float pulses_per_second = 2.0f;

 protected:
  void OnLateFrame() override;

 private:
  float time_ = 0.0f;
};

}  // namespace fm
