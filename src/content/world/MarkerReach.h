#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// Keeps one marker token under the tractor: a small kinematic box deep under the ground, on a
/// layer that meets only the route markers (which lie just as deep, so nothing else reaches
/// them). A marker uses up the token that reaches it; a fresh one is made on the next frame.
class MarkerReach final : public Component {
 public:
  /// Where the token sits under the tractor's origin, and its size.
  static constexpr glm::vec3 kTokenCentre{0.0f, -3.5f, 0.0f};
  static constexpr glm::vec3 kTokenSize{2.0f, 1.5f, 2.0f};

  /// The current token; null between a marker using it and the next frame.
  GameObject* Token() const { return token_.Get(); }
  int TokensMade() const { return made_; }

 protected:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void EnsureToken();

  Ref<GameObject> token_;
  int made_ = 0;
};

}  // namespace fm
