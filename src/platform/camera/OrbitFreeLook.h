#pragma once

#include "platform/core/Component.h"

namespace fm {

/// Lets the player turn the orbit camera of its parent object by hand only while this object is
/// shown: a view that is looked round freely at some times and runs by itself at others.
class OrbitFreeLook final : public Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Allow(bool allowed);
};

}  // namespace fm
