/*
 * Turns the sky's clock and wind into cloud offsets each frame, and does nothing when no sky is
 * found.
 */
#include "game/environment/CloudsAnimateWithTime.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"

namespace fm {

void CloudsAnimateWithTime::Offsets(float hour, int days, glm::vec2 wind, glm::vec3& scaled, glm::vec2& unscaled) {
  // Maps the day onto -1..1: hour 6 gives -0.5, noon 0. Only the unscaled offset counts days, so
  // hour 6 after 2 days uses 54 hours.
  const float r = (hour - 0.0f) / 24.0f * 2.0f - 1.0f;
  scaled = {r * wind.x, -r, r * wind.y};
  const float hours = hour + static_cast<float>(days) * 24.0f;
  unscaled = {hours * wind.x, hours * wind.y};
}

void CloudsAnimateWithTime::OnFrame() {
  SkySystem* sky = Owner().GetComponent<SkySystem>();
  if (sky == nullptr) sky = GetEngine().FindFirstOfType<SkySystem>();
  if (sky == nullptr) return;
  Offsets(sky->InternalHour(), sky->ElapsedGameDays(), sky->CloudWindDirection(), sky->cloud_offset_scaled,
          sky->cloud_offset_unscaled);
}

}  // namespace fm
