/*
 * Writes, for each row of the control page, the keys and pad controls bound to its operation.
 * Refresh takes the live bindings and passes each row's binding to Describe, which turns codes
 * into names, gathers keys and pad apart and joins them into one line.
 */
#include "content/scenes/playmode/ControlKeyList.h"

#include <array>
#include <string_view>

#include "platform/input/InputBindings.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputNames.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

struct PadName {
  std::string_view standard;
  std::string_view shown;
};

// The pad's own names are for configuration files; the player sees these.
constexpr std::array<PadName, 21> kPadNames{{
    {"a", "A"},           {"b", "B"},           {"x", "X"},
    {"y", "Y"},           {"back", "BACK"},     {"start", "START"},
    {"guide", "GUIDE"},   {"leftstick", "L3"},  {"rightstick", "R3"},
    {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"dpup", "D-PAD UP"},
    {"dpdown", "D-PAD DOWN"}, {"dpleft", "D-PAD LEFT"}, {"dpright", "D-PAD RIGHT"},
    {"leftx", "L-STICK"}, {"lefty", "L-STICK"}, {"rightx", "R-STICK"},
    {"righty", "R-STICK"}, {"lefttrigger", "LT"}, {"righttrigger", "RT"},
}};

// A name outside the table is shown as it came, so an unlisted control still appears.
std::string PadShown(const std::string& standard) {
  for (const PadName& name : kPadNames) {
    if (name.standard == standard) return std::string(name.shown);
  }
  return standard;
}

// Skips empty names, so no stray comma is left.
void Append(std::string& list, const std::string& item) {
  if (item.empty()) return;
  if (!list.empty()) list += ", ";
  list += item;
}

}  // namespace

std::string ControlKeyList::Describe(const ActionBinding& binding) {
  std::string keys;
  for (const std::int32_t key : binding.keys) Append(keys, KeyName(key));
  std::string pad;
  for (const int button : binding.buttons) Append(pad, PadShown(GamepadButtonName(button)));
  for (const AxisBinding& axis : binding.axes) Append(pad, PadShown(GamepadAxisName(axis.axis)));
  // Tilt counts as a pad item like the axes, so a binding with tilt alone reads PAD TILT.
  if (binding.tilt) Append(pad, "TILT");
  if (keys.empty() && pad.empty()) return "-";
  if (pad.empty()) return keys;
  if (keys.empty()) return "PAD " + pad;
  return keys + " | PAD " + pad;
}

void ControlKeyList::Refresh() {
  InputModule* input = InputModule::CurrentOrNull();
  // Kept in a local because, with no input module, the reference below points at it for the rest
  // of the call.
  const InputBindings defaults = InputBindings::Defaults();
  const InputBindings& bindings = input != nullptr ? input->Bindings() : defaults;
  for (const Row& row : rows) {
    if (Text* text = row.keys.Get()) text->SetText(Describe(bindings.For(row.action)));
  }
}

}  // namespace fm
