#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/InputAction.h"

namespace fm {

class Image;
class Text;

/// The settings' table of the player's own controls: every drive action with its keys and pad
/// buttons. Pressing a row waits for the next key or pad button and binds it there; one taken
/// from another action is swapped and said so. Each change is saved to input.json at once.
class SettingsBindings final : public Component {
 public:
  struct Row {
    std::string label;
    InputAction action;
    Ref<Text> keys;
    /// The row's face, lit while it waits for a press.
    Ref<Image> face;
  };
  std::vector<Row> rows;
  /// What the table is waiting for, or what the last change did.
  Ref<Text> StatusText;

  /// Waits for the next press to bind to `action`; pressing the same row again stops waiting.
  void Select(InputAction action);
  /// Every binding back to the defaults, saved.
  void ResetBindings();
  /// The rows from the live bindings.
  void Refresh();
  bool Waiting() const { return waiting_.has_value(); }

 protected:
  void OnEnabled() override { Refresh(); }
  void OnDisabled() override;
  void OnFrame() override;

 private:
  const Row* RowOf(InputAction action) const;
  void Say(const std::string& text);

  std::optional<InputAction> waiting_;
};

}  // namespace fm
