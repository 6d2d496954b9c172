/*
 * Builds, changes and stores the table that says which keys, pad buttons, axes and tilt drive each
 * action. Names are turned into device codes on the way in and back into names on the way out, so
 * the table itself holds only codes. Defaults fills it, LoadOverrides then replaces the actions
 * whose JSON entry parses completely, and Save writes the same format back. A rebind from the
 * player goes through one shared routine for keys and buttons, which moves the displaced code to
 * the action that lost its own.
 */
#include "platform/input/InputBindings.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/files/SmallFile.h"
#include "platform/input/InputNames.h"

namespace fm {
namespace {

// Every name is dereferenced straight after lookup, so each must be one SDL knows; an unknown name
// here is undefined behaviour, not a logged refusal. Use this for literals in the code and
// ReadList for text from a file.
ActionBinding Bind(std::initializer_list<const char*> keys, std::initializer_list<const char*> buttons,
                   std::initializer_list<const char*> axes = {}) {
  ActionBinding binding;
  for (const char* k : keys) binding.keys.push_back(*KeyFromName(k));
  for (const char* b : buttons) binding.buttons.push_back(*GamepadButtonFromName(b));
  for (const char* a : axes) {
    const std::string_view name(a);
    // Each axis name must carry a sign: the first character is always cut off, and anything but
    // '+' counts as the negative half. "-leftx" gives the leftx axis with half -1.
    const int half = name[0] == '+' ? 1 : -1;
    binding.axes.push_back({*GamepadAxisFromName(name.substr(1)), half});
  }
  return binding;
}

/// "+leftx" and "-leftx" are halves; "leftx" is the whole axis.
std::optional<AxisBinding> ParseAxis(std::string_view name) {
  int half = 0;
  // The emptiness test has to come first, since name[0] on an empty view is undefined. With no
  // sign, half stays 0 and the binding means the whole signed axis.
  if (!name.empty() && (name[0] == '+' || name[0] == '-')) {
    half = name[0] == '+' ? 1 : -1;
    name.remove_prefix(1);
  }
  const std::optional<int> axis = GamepadAxisFromName(name);
  if (!axis) return std::nullopt;
  return AxisBinding{*axis, half};
}

// Returns true when `field` is absent, leaving `out` alone, so an override may name just the
// fields it changes. An empty list is different: it parses to nothing and clears the binding.
// `out` is written only after every item has parsed, so a refusal halfway leaves it as it was.
template <class T, class Parse>
bool ReadList(const nlohmann::json& entry, const char* field, std::string_view action, const std::string& file,
              std::vector<T>& out, Parse parse) {
  if (!entry.contains(field)) return true;
  const nlohmann::json& list = entry[field];
  if (!list.is_array()) {
    Log::Warning(file, ": ", action, ".", field, " is not a list; keeping the default binding");
    return false;
  }
  std::vector<T> parsed;
  for (const nlohmann::json& item : list) {
    // A number or other non-string item takes the same path as an unknown name; testing is_string
    // first matters because get<std::string> throws on other types.
    std::optional<T> value = item.is_string() ? parse(item.get<std::string>()) : std::nullopt;
    if (!value) {
      Log::Warning(file, ": unknown name ", item.dump(), " in ", action, ".", field,
                   "; keeping the default binding");
      return false;
    }
    parsed.push_back(*value);
  }
  out = std::move(parsed);
  return true;
}

/// `value` first in `list`; the other action holding it gets `list`'s old first in its place.
template <class T>
std::optional<InputAction> Rebind(std::vector<T>& list, T value, InputAction action,
                                  const std::function<std::vector<T>&(InputAction)>& list_of) {
  // `list` must be the list of `action` itself. If the value is already in it, only the order
  // changes and no other action is looked at: {W, Up} rebound to Up becomes {Up, W}.
  const auto at = std::find(list.begin(), list.end(), value);
  if (at != list.end()) {
    std::iter_swap(list.begin(), at);  // already this action's: only made the first
    return std::nullopt;
  }
  // Copied before any list changes, because this old first value is what the other action
  // receives. For an empty list, T{} is a mere filler, and had_one keeps it from being handed out.
  const bool had_one = !list.empty();
  const T old = had_one ? list.front() : T{};
  std::optional<InputAction> swapped;
  for (const InputAction other : InputBindings::Rebindable()) {
    if (other == action) continue;
    std::vector<T>& theirs = list_of(other);
    const auto held = std::find(theirs.begin(), theirs.end(), value);
    if (held == theirs.end()) continue;
    // With the defaults, binding L to Horn finds L on Lights, puts H there and returns Lights.
    if (had_one && std::find(theirs.begin(), theirs.end(), old) == theirs.end()) {
      *held = old;
    } else {
      // Reached when there is nothing to hand over, or when the other action already has the old
      // value and would hold it twice. Mirror has no default button, so giving it "a" leaves
      // HandBrake without one.
      theirs.erase(held);
    }
    if (!swapped) swapped = other;
  }
  if (had_one) {
    // Only the first entry is replaced and the alternatives stay: Gas on {W, Up} rebound to T
    // becomes {T, Up}.
    list.front() = value;
  } else {
    list.insert(list.begin(), value);
  }
  return swapped;
}

}  // namespace

// This list also limits where Rebind looks for a clash. Steer, Back and the Look actions are not
// in it, so they keep a code that is bound elsewhere: giving the Left key to Horn takes it from
// SteerLeft, while LookLeft still has it.
const std::vector<InputAction>& InputBindings::Rebindable() {
  static const std::vector<InputAction> actions = {
      InputAction::Gas,       InputAction::Brake,        InputAction::SteerLeft,     InputAction::SteerRight,
      InputAction::HandBrake, InputAction::Engine,       InputAction::Reverse,       InputAction::SeatBelt,
      InputAction::Lights,    InputAction::IndicatorLeft, InputAction::IndicatorRight, InputAction::Horn,
      InputAction::Mirror,    InputAction::Camera,       InputAction::Pause,
  };
  return actions;
}

std::optional<InputAction> InputBindings::RebindKey(InputAction action, std::int32_t key) {
  // The lambda's explicit reference return type is essential: without it the lambda would return a
  // copy, and Rebind would edit that instead of the table.
  return Rebind<std::int32_t>(actions_[static_cast<std::size_t>(action)].keys, key, action,
                              [this](InputAction a) -> std::vector<std::int32_t>& {
                                return actions_[static_cast<std::size_t>(a)].keys;
                              });
}

std::optional<InputAction> InputBindings::RebindButton(InputAction action, int button) {
  return Rebind<int>(actions_[static_cast<std::size_t>(action)].buttons, button, action,
                     [this](InputAction a) -> std::vector<int>& { return actions_[static_cast<std::size_t>(a)].buttons; });
}

bool InputBindings::Save(const std::filesystem::path& file) const {
  nlohmann::json root = nlohmann::json::object();
  for (std::size_t i = 0; i < kInputActionCount; ++i) {
    const auto action = static_cast<InputAction>(i);
    const ActionBinding& binding = For(action);
    // All four fields are written even when empty, because LoadOverrides keeps the default for an
    // absent field. An action whose last button was taken away needs its "buttons": [] to stay
    // that way after a reload.
    nlohmann::json entry = {{"keys", nlohmann::json::array()},
                            {"buttons", nlohmann::json::array()},
                            {"axes", nlohmann::json::array()},
                            {"tilt", binding.tilt}};
    // A code without a name could not be read back; such codes are never bound by the player.
    for (const std::int32_t key : binding.keys) {
      if (const std::string name = KeyName(key); !name.empty()) entry["keys"].push_back(name);
    }
    for (const int button : binding.buttons) {
      if (const std::string name = GamepadButtonName(button); !name.empty()) entry["buttons"].push_back(name);
    }
    for (const AxisBinding& axis : binding.axes) {
      // The inverse of ParseAxis: half 1 writes "+leftx", -1 writes "-leftx" and 0 plain "leftx".
      entry["axes"].push_back(std::string(axis.half > 0 ? "+" : axis.half < 0 ? "-" : "") + GamepadAxisName(axis.axis));
    }
    root[std::string(ActionName(action))] = std::move(entry);
  }
  const std::string text = root.dump(2) + "\n";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!SmallFile::ReplaceAtomically(file, std::span<const std::uint8_t>(bytes, text.size()))) {
    Log::Warning(file.string(), ": the input bindings could not be written");
    return false;
  }
  return true;
}

// One code may serve several actions, since each action reads its own lists. The pad button named
// "back" belongs to Pause, whereas the Back action sits on "b".
InputBindings InputBindings::Defaults() {
  InputBindings b;
  b.Set(InputAction::Gas, Bind({"W", "Up"}, {}, {"+righttrigger"}));
  b.Set(InputAction::Brake, Bind({"S", "Down"}, {}, {"+lefttrigger"}));
  b.Set(InputAction::SteerLeft, Bind({"A", "Left"}, {"dpleft"}, {"-leftx"}));
  b.Set(InputAction::SteerRight, Bind({"D", "Right"}, {"dpright"}, {"+leftx"}));
  // SteerLeft and SteerRight already carry the keys and the stick; Steer adds the tilt.
  ActionBinding steer;
  steer.tilt = true;
  b.Set(InputAction::Steer, steer);
  b.Set(InputAction::HandBrake, Bind({"Space"}, {"a"}));
  b.Set(InputAction::Horn, Bind({"H"}, {"leftstick"}));
  b.Set(InputAction::Lights, Bind({"L"}, {"y"}));
  b.Set(InputAction::Camera, Bind({"C"}, {"rightstick"}));
  b.Set(InputAction::Pause, Bind({"Escape", "P"}, {"start", "back"}));
  b.Set(InputAction::IndicatorLeft, Bind({"Q"}, {"leftshoulder"}));
  b.Set(InputAction::IndicatorRight, Bind({"E"}, {"rightshoulder"}));
  b.Set(InputAction::Engine, Bind({"I"}, {"x"}));
  b.Set(InputAction::Reverse, Bind({"R"}, {"dpdown"}));
  b.Set(InputAction::SeatBelt, Bind({"B"}, {"dpup"}));
  b.Set(InputAction::Mirror, Bind({"M"}, {}));
  b.Set(InputAction::Back, Bind({"Backspace"}, {"b"}));
  // The arrows also drive, which is harmless: no view is looked round while a vehicle is driven.
  b.Set(InputAction::LookLeft, Bind({"Left"}, {}, {"-rightx"}));
  b.Set(InputAction::LookRight, Bind({"Right"}, {}, {"+rightx"}));
  b.Set(InputAction::LookUp, Bind({"Up"}, {}, {"-righty"}));
  b.Set(InputAction::LookDown, Bind({"Down"}, {}, {"+righty"}));
  return b;
}

// Overrides are laid over whatever the table holds at the time, so the caller has to start from
// Defaults for a refusal to mean the default binding.
bool InputBindings::LoadOverrides(const std::filesystem::path& file) {
  if (!SmallFile::Exists(file)) return true;
  const std::string name = file.string();
  const std::optional<std::vector<std::uint8_t>> bytes = SmallFile::Read(file);
  if (!bytes) {
    Log::Warning(name, ": cannot be read; keeping the default input bindings");
    return false;
  }
  // The last argument turns exceptions off: malformed text yields a discarded value, which the
  // next test catches together with valid JSON that is not an object.
  const nlohmann::json root = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Warning(name, ": not a JSON object of actions; keeping the default input bindings");
    return false;
  }
  bool all_taken = true;
  for (const auto& [action_name, entry] : root.items()) {
    const std::optional<InputAction> action = ActionFromName(action_name);
    if (!action) {
      Log::Warning(name, ": unknown action \"", action_name, "\"; ignored");
      all_taken = false;
      continue;
    }
    if (!entry.is_object()) {
      Log::Warning(name, ": ", action_name, " is not an object; keeping the default binding");
      all_taken = false;
      continue;
    }
    // Work is done on a copy, which reaches the table only through Set at the end. One refused
    // field therefore drops the action's whole entry: good "keys" next to an unknown button name
    // change nothing, and the && stops at the first refusal. The other actions still load.
    ActionBinding binding = For(*action);
    const bool ok = ReadList(entry, "keys", action_name, name, binding.keys, KeyFromName) &&
                    ReadList(entry, "buttons", action_name, name, binding.buttons, GamepadButtonFromName) &&
                    ReadList(entry, "axes", action_name, name, binding.axes, ParseAxis);
    if (!ok) {
      all_taken = false;
      continue;
    }
    if (entry.contains("tilt")) binding.tilt = entry["tilt"].is_boolean() && entry["tilt"].get<bool>();
    Set(*action, std::move(binding));
  }
  return all_taken;
}

}  // namespace fm
