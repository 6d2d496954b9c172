#pragma once

#include "platform/core/Component.h"

namespace fm {

/// Raises an interface element above the rest, so the control a card explains stands out.
class TutorialSystem final : public Component {
 public:
  static constexpr int kFrontSortOrder = 2;

  /// Gives `bringOnFront` a canvas of its own that sorts at `kFrontSortOrder`.
  void BringOnFront(GameObject& bringOnFront);
  /// Lets an element raised by `BringOnFront` sort with the rest again.
  void SendBack(GameObject& element);
};

}  // namespace fm
