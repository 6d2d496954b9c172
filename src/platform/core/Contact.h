#pragma once

namespace fm {

class GameObject;

/// What a collision-enter hook learns about the other body.
struct Collision {
  GameObject* other = nullptr;
  int contact_count = 0;
  /// Closing speed of the two bodies at first contact, m/s.
  float relative_speed = 0.0f;
};

}  // namespace fm
