#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btQuaternion;
class btTransform;
class btVector3;

namespace fm {

/// Conversions between glm and Bullet values, for the physics sources only.
class BulletMath {
 public:
  static btVector3 ToBt(const glm::vec3& v);
  static btQuaternion ToBt(const glm::quat& q);
  static btTransform ToBt(const glm::vec3& position, const glm::quat& rotation);
  static glm::vec3 ToGlm(const btVector3& v);
  static glm::quat ToGlm(const btQuaternion& q);
};

}  // namespace fm
