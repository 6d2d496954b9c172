/*
 * Each frame turns the object first, so the move along Forward() already follows the new heading,
 * then adds the climb to the height alone. Gas and brake cancel out when held equally. The
 * result's local y is held at min_height or above, whatever the view's pitch.
 */
#include "content/world/FreeFlyCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace fm {

void FreeFlyCamera::OnFrame() {
  const float dt = GetEngine().GetTime().UnscaledDeltaTime();
  Transform& transform = GetTransform();
  glm::vec3 euler = transform.LocalEulerAngles();
  const float steer = Input::Value(InputAction::Steer);
  euler.y += glm::clamp(steer, -1.0f, 1.0f) * turn_rate * dt;
  transform.SetLocalEulerAngles(euler);
  const float boost = Input::IsHeld(InputAction::HandBrake) ? 5.0f : 1.0f;
  const float drive = Input::Value(InputAction::Gas) - Input::Value(InputAction::Brake);
  const float climb = Input::Value(InputAction::IndicatorRight) - Input::Value(InputAction::IndicatorLeft);
  glm::vec3 position = transform.LocalPosition();
  position += transform.Forward() * (drive * speed * boost * dt);
  position.y = std::max(min_height, position.y + climb * speed * boost * dt);
  transform.SetLocalPosition(position);
}

}  // namespace fm
