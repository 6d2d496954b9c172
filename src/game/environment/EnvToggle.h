#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// A zone that creates its piece of the country ("GamePlay/" + the zone's name) when the player
/// enters and destroys it when the player leaves, so distant areas cost nothing.
class EnvToggle final : public Component {
 public:
  /// The piece while the player is inside; null outside.
  GameObject* Piece() const { return Env.Get(); }

 protected:
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;
  void OnDestroyed() override;

 private:
  Ref<GameObject> Env;
};

}  // namespace fm
