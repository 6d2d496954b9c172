#pragma once

#include "platform/core/Component.h"

namespace fm {

/// On the ground surfaces: cargo that touches them ends the drive, once.
class GameOver final : public Component {
 protected:
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace fm
