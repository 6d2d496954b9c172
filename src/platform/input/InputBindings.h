#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/input/InputAction.h"

namespace fm {

/// A gamepad axis feeding an action: the whole axis (-1..1) or one half of it (0..1).
struct AxisBinding {
  int axis = 0;
  /// +1 or -1: only that half, read as 0..1; 0: the whole axis, signed.
  int half = 1;
};

/// Every device input that drives one action.
struct ActionBinding {
  std::vector<std::int32_t> keys;
  std::vector<int> buttons;
  std::vector<AxisBinding> axes;
  /// The accelerometer's sideways tilt, where the device has one.
  bool tilt = false;
};

/// The one table from devices to actions: the defaults, optionally overridden from a JSON file
/// such as {"Gas": {"keys": ["W", "Up"], "buttons": ["a"], "axes": ["+righttrigger"]}}.
class InputBindings {
 public:
  static InputBindings Defaults();

  /// Applies the overrides in `file`, field by field. A missing file changes nothing; a broken
  /// one, an unknown action and an unknown key, button or axis name each log one line and keep
  /// the default binding of what they concern. Returns false when anything was refused.
  bool LoadOverrides(const std::filesystem::path& file);

  /// Writes every action's binding in the format LoadOverrides reads, replacing the file whole;
  /// false (logged) when it cannot be written.
  bool Save(const std::filesystem::path& file) const;

  /// The actions a player binds, in the order a table of them shows them.
  static const std::vector<InputAction>& Rebindable();
  /// Makes `key` the first key of `action`. When another rebindable action holds `key`, that
  /// action gets `action`'s old first key in its place (nothing when it had none) and is
  /// returned, so the swap can be shown; a binding is never dropped unseen.
  std::optional<InputAction> RebindKey(InputAction action, std::int32_t key);
  /// The same for a pad button.
  std::optional<InputAction> RebindButton(InputAction action, int button);

  const ActionBinding& For(InputAction action) const { return actions_[static_cast<std::size_t>(action)]; }
  void Set(InputAction action, ActionBinding binding) {
    actions_[static_cast<std::size_t>(action)] = std::move(binding);
  }

 private:
  std::array<ActionBinding, kInputActionCount> actions_;
};

}  // namespace fm
