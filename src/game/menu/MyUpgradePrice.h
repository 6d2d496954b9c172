#pragma once

#include <string>

#include "platform/core/Component.h"

namespace fm {

/// A price tag kept on an interface element; nothing reads it yet.
class MyUpgradePrice : public Component {
 public:
  int MyPrice = 0;
  std::string MyPriceStateForTotalBill = "NotAdded";
};

}  // namespace fm
