/*
 * Converts vectors, quaternions and poses between glm and Bullet one component at a time, with no
 * change of axes or units.
 */
#include "platform/physics/BulletMath.h"

#include <LinearMath/btTransform.h>

namespace fm {

btVector3 BulletMath::ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

btQuaternion BulletMath::ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

btTransform BulletMath::ToBt(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

glm::vec3 BulletMath::ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// glm's constructor takes w first, while Bullet's takes it last.
glm::quat BulletMath::ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace fm
