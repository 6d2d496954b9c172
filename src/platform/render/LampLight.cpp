/*
 * Works out on the CPU how much light a cone lamp throws on a surface point, and keeps the lamp
 * listed in the shared RenderScene while it is enabled.
 */
#include "platform/render/LampLight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/RenderScene.h"

namespace fm {

glm::vec3 LampLight::Position() const { return GetTransform().WorldPosition(); }

glm::vec3 LampLight::Direction() const { return glm::normalize(GetTransform().Forward()); }

glm::vec3 LampLight::LightAt(const glm::vec3& point, const glm::vec3& normal) const {
  const glm::vec3 to_lamp = Position() - point;
  const float distance = glm::length(to_lamp);
  // The lower limit also keeps the division by `distance` below away from zero.
  if (distance <= 1e-4f || distance >= range) return glm::vec3(0.0f);
  const glm::vec3 l = to_lamp / distance;
  const float cos_outer = std::cos(glm::radians(outer_angle));
  // Holds the inner edge half a degree inside the outer one, so equal angles of 32 become 31.5 and
  // 32 and leave a soft edge to divide by.
  const float cos_inner = std::cos(glm::radians(std::min(inner_angle, outer_angle - 0.5f)));
  const float cone = std::clamp((glm::dot(-l, Direction()) - cos_outer) / (cos_inner - cos_outer), 0.0f, 1.0f);
  const float fade = 1.0f - distance / range;
  // Halfway along a range of 30, `fade` is 0.5 and the falloff 0.25 / 5.5, about 0.045.
  const float falloff = fade * fade / (1.0f + 0.02f * distance * distance);
  return color * intensity * cone * falloff * std::max(glm::dot(normal, l), 0.0f);
}

void LampLight::OnEnabled() { RenderScene::Get().Add(*this); }

void LampLight::OnDisabled() { RenderScene::Get().Remove(*this); }

}  // namespace fm
