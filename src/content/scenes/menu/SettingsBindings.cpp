/*
 * Runs the wait for a new key or pad button and writes the result into the live input bindings.
 * Select arms a capture on the InputModule and sets waiting_; OnFrame polls for the captured
 * press, rebinds, saves and reports. waiting_ and the module's capture must start and stop
 * together, so cancelling, resetting and disabling end both. Refresh repaints the rows and, when
 * nothing waits, puts the hint in the status line, so Say has to come after it to be read.
 */
#include "content/scenes/menu/SettingsBindings.h"

#include "content/scenes/playmode/ControlKeyList.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputNames.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {
constexpr const char* kHint = "PRESS A ROW, THEN THE KEY OR PAD BUTTON FOR IT";
}  // namespace

const SettingsBindings::Row* SettingsBindings::RowOf(InputAction action) const {
  for (const Row& row : rows) {
    if (row.action == action) return &row;
  }
  return nullptr;
}

void SettingsBindings::Say(const std::string& text) {
  if (Text* status = StatusText.Get()) status->SetText(text);
}

void SettingsBindings::Refresh() {
  InputModule* input = InputModule::CurrentOrNull();
  const InputBindings defaults = InputBindings::Defaults();
  // With no input module the rows show the defaults instead.
  const InputBindings& bindings = input != nullptr ? input->Bindings() : defaults;
  for (const Row& row : rows) {
    if (Text* text = row.keys.Get()) text->SetText(ControlKeyList::Describe(bindings.For(row.action)));
    if (Image* face = row.face.Get()) face->color = waiting_ == row.action ? look::kButtonWarm : look::kButton;
  }
  if (!waiting_) Say(kHint);
}

void SettingsBindings::Select(InputAction action) {
  InputModule* input = InputModule::CurrentOrNull();
  const Row* row = RowOf(action);
  if (input == nullptr || row == nullptr) return;
  if (waiting_ == action) {
    waiting_.reset();
    input->CancelCapture();
    Refresh();
    return;
  }
  // Pressing a second row while one waits also lands here: waiting_ moves to the new action and
  // the capture is asked for again.
  waiting_ = action;
  input->CaptureNextPress();
  Refresh();
  Say("PRESS THE KEY OR PAD BUTTON FOR " + row->label);
}

void SettingsBindings::ResetBindings() {
  InputModule* input = InputModule::CurrentOrNull();
  if (input == nullptr) return;
  if (waiting_) input->CancelCapture();
  waiting_.reset();
  input->Bindings() = InputBindings::Defaults();
  const bool saved = input->SaveBindingsToDataFolder();
  Refresh();
  Say(saved ? "CONTROLS ARE BACK TO THEIR DEFAULTS" : "CONTROLS RESET FOR NOW; THEY COULD NOT BE SAVED");
}

void SettingsBindings::OnDisabled() {
  if (!waiting_) return;
  if (InputModule* input = InputModule::CurrentOrNull()) input->CancelCapture();
  waiting_.reset();
}

void SettingsBindings::OnFrame() {
  if (!waiting_) return;
  InputModule* input = InputModule::CurrentOrNull();
  if (input == nullptr) return;
  const std::optional<InputModule::Captured> pressed = input->TakeCaptured();
  if (!pressed) return;
  // Copied before the reset, because Refresh must already see no wait when it repaints the row.
  const InputAction action = *waiting_;
  waiting_.reset();
  const bool key = pressed->kind == InputModule::Captured::Kind::Key;
  const std::string name = key ? KeyName(pressed->code) : GamepadButtonName(pressed->code);
  const Row* row = RowOf(action);
  // The wait is over by now, so the player has to press the row again to retry; the bindings stay
  // as they were.
  if (name.empty() || row == nullptr) {
    Refresh();
    Say("THAT KEY CANNOT BE BOUND; TRY ANOTHER");
    return;
  }
  InputBindings& bindings = input->Bindings();
  const std::optional<InputAction> swapped =
      key ? bindings.RebindKey(action, pressed->code) : bindings.RebindButton(action, pressed->code);
  // A failed save does not undo the new binding in the live module; only the message tells the
  // player.
  const bool saved = input->SaveBindingsToDataFolder();
  Refresh();
  std::string said = row->label + " NOW " + ControlKeyList::Describe(bindings.For(action));
  if (swapped) {
    const Row* other = RowOf(*swapped);
    said += "; " + (other != nullptr ? other->label : std::string(ActionName(*swapped))) + " NOW " +
            ControlKeyList::Describe(bindings.For(*swapped));
  }
  if (!saved) said += " (NOT SAVED)";
  Say(said);
}

}  // namespace fm
