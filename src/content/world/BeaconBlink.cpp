#include "content/world/BeaconBlink.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

void BeaconBlink::OnLateFrame() {
  time_ += GetEngine().GetTime().UnscaledDeltaTime();
  MeshRenderer* renderer = glow.Get();
  if (renderer == nullptr) return;
  const float phase = std::fmod(time_ * pulses_per_second, 1.0f);
  // A sharp sweep past the eye, then the dull side of the lamp.
  const float sweep = std::exp(-40.0f * (phase - 0.5f) * (phase - 0.5f));
  renderer->material.emissive = bright * (0.15f + 0.85f * sweep);
  renderer->material.color = glm::vec4(bright * 0.3f, 1.0f);
}

}  // namespace fm
