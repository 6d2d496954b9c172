/*
 * Chooses the working lamps closest to the eye and writes them into the lighting, with each cone
 * reduced to numbers that are cheap to test against.
 */
#include "platform/render/LampPicker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/GlMeshPass.h"
#include "platform/render/LampLight.h"

namespace fm {

void PickLamps(const std::vector<LampLight*>& lamps, const glm::vec3& eye, MeshLighting& lighting) {
  std::array<std::pair<float, const LampLight*>, LampLight::kMaxDrawn> nearest{};
  int count = 0;
  for (const LampLight* lamp : lamps) {
    // A lamp that gives no light must not take one of the few places.
    if (lamp->intensity <= 0.0f || lamp->range <= 0.0f) continue;
    const glm::vec3 d = lamp->Position() - eye;
    // Squared distance puts lamps in the same order as the true one, without a square root.
    const float distance = glm::dot(d, d);
    if (count < LampLight::kMaxDrawn) {
      nearest[static_cast<std::size_t>(count++)] = {distance, lamp};
    } else {
      // Reached once the array is full, so the search sees no empty entries; the lamps end up in
      // no particular order.
      auto farthest = std::max_element(nearest.begin(), nearest.end());
      if (distance < farthest->first) *farthest = {distance, lamp};
    }
  }
  lighting.lamp_count = count;
  for (int i = 0; i < count; ++i) {
    const LampLight& lamp = *nearest[static_cast<std::size_t>(i)].second;
    const float cos_outer = std::cos(glm::radians(lamp.outer_angle));
    const float cos_inner = std::cos(glm::radians(std::min(lamp.inner_angle, lamp.outer_angle - 0.5f)));
    lighting.lamp_position[i] = lamp.Position();
    lighting.lamp_direction[i] = lamp.Direction();
    lighting.lamp_color[i] = lamp.color * lamp.intensity;
    // Holds the outer cosine, one over the width of the soft edge, and the range: angles of 18 and
    // 32 give about 0.848 and 9.71. The floor keeps the division finite.
    lighting.lamp_cone[i] = {cos_outer, 1.0f / std::max(cos_inner - cos_outer, 1e-4f), lamp.range};
  }
}

}  // namespace fm
