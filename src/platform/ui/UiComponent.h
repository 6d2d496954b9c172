#pragma once

#include <cstddef>

#include "platform/core/Component.h"

namespace fm {

/// Base of the interface components: while enabled on an active object each one is listed with
/// the UiModule, which builds its draw and hit order from those lists alone.
class UiComponent : public Component {
 protected:
  void OnEnabled() final;
  void OnDisabled() final;
  /// The draw order or the set of hit areas changed (sorting, which graphic a button tints).
  void MarkOrderChanged() const;

 private:
  friend class UiTree;
  static constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);
  std::size_t list_index_ = kUnlisted;
};

}  // namespace fm
