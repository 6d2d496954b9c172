#pragma once

#include <span>
#include <string_view>

#include "platform/input/InputAction.h"

namespace fm {

/// A cockpit operation a key or pad button also does, as the control page names it.
struct CockpitOperation {
  std::string_view label;
  InputAction action;
};

/// Every cockpit operation with a device binding, in the control page's order.
std::span<const CockpitOperation> CockpitOperations();

}  // namespace fm
