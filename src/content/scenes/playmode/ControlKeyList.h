#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/InputAction.h"

namespace fm {

struct ActionBinding;
class Text;

/// The control page's list of keys and pad buttons per cockpit operation, written from the
/// input module's live bindings each time the page is shown.
class ControlKeyList final : public Component {
 public:
  struct Row {
    InputAction action;
    Ref<Text> keys;
  };
  std::vector<Row> rows;

  /// "W, Up | PAD RT": the keys, then the pad's buttons and sticks; "-" when nothing is bound.
  static std::string Describe(const ActionBinding& binding);
  void Refresh();

 protected:
  void OnEnabled() override { Refresh(); }
};

}  // namespace fm
