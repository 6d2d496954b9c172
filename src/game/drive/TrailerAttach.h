#pragma once

#include "platform/core/Component.h"

namespace fm {

/// On the trailer's hitch marker: couples the trailer when the vehicle's anchor drives into it.
class TrailerAttach final : public Component {
 protected:
  void OnTriggerEnter(GameObject& other) override;
};

}  // namespace fm
