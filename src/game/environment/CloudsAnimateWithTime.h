#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fm {

class SkySystem;

/// Moves the sky's cloud layers with its clock: every frame it writes the scaled and unscaled
/// cloud offsets from the sky's hour, elapsed days and wind direction. It drives the sky on its
/// own object, else the scene's.
class CloudsAnimateWithTime final : public Component {
 public:
  /// The offsets for an hour (0..24), a count of elapsed days and a wind direction.
  static void Offsets(float hour, int days, glm::vec2 wind, glm::vec3& scaled, glm::vec2& unscaled);

 protected:
  void OnFrame() override;
};

}  // namespace fm
