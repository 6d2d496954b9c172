#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace fm {

/// A route marker of the mini map: drawn in its base look until something reaches it, then in
/// its destination look for good. What reaches it is used up.
class ToggleMiniMap final : public Component {
 public:
  Material MinimapDestination;
  Material MiniMapBase;

 protected:
  void OnCreated() override;
  void OnTriggerEnter(GameObject& other) override;
};

}  // namespace fm
