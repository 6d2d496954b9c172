/*
 * Acts as a player's fingers: finds a named object's centre in the laid-out interface and injects
 * pointer events there. A tap sends down and up in one call, while each held control has its own
 * finger, which remembers where it went down until it is let go.
 */
#include "content/autoplay/ScreenTouches.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace fm {

GameObject* ScreenTouches::Shown(std::string_view name) const { return engine_.Find(name); }

bool ScreenTouches::CentreOf(std::string_view name, glm::vec2& centre) const {
  UiModule* ui = UiModule::Current();
  GameObject* object = Shown(name);
  if (ui == nullptr || object == nullptr) return false;
  // Brings the layout up to date first, so the centre is where the element stands now.
  ui->LayoutNow();
  const int index = ui->Tree().IndexOf(*object);
  if (index < 0) return false;
  centre = ui->Tree().Elements()[static_cast<std::size_t>(index)].placement.WindowRect().Center();
  return true;
}

void ScreenTouches::Send(int kind, std::int64_t finger, glm::vec2 at) {
  InputModule* input = InputModule::CurrentOrNull();
  if (input == nullptr) return;
  PointerEvent event;
  event.kind = static_cast<PointerEvent::Kind>(kind);
  event.pointer_id = finger;
  event.position = at;
  input->InjectPointer(event);
}

bool ScreenTouches::Tap(std::string_view name) {
  glm::vec2 centre;
  if (InputModule::CurrentOrNull() == nullptr || !CentreOf(name, centre)) return false;
  Send(static_cast<int>(PointerEvent::Kind::Down), kTapFinger, centre);
  Send(static_cast<int>(PointerEvent::Kind::Up), kTapFinger, centre);
  return true;
}

void ScreenTouches::Hold(Control control, std::string_view name, bool held) {
  Finger& finger = held_[Index(control)];
  // One pointer id per control, so gas and an arrow can be held together.
  const std::int64_t id = kFirstFinger + static_cast<std::int64_t>(Index(control));
  if (!held) {
    // Lifts at the remembered point without looking the button up, so letting go works even once
    // the button has gone.
    if (finger.down) Send(static_cast<int>(PointerEvent::Kind::Up), id, finger.at);
    finger.down = false;
    return;
  }
  if (finger.down) return;
  glm::vec2 centre;
  // The finger stays up when the button isn't found, so the next held call tries again.
  if (!CentreOf(name, centre)) return;
  finger.down = true;
  finger.at = centre;
  Send(static_cast<int>(PointerEvent::Kind::Down), id, centre);
}

void ScreenTouches::ReleaseAll() {
  for (Control c : {Control::Gas, Control::Brake, Control::Left, Control::Right}) Hold(c, {}, false);
}

std::string ScreenTouches::Read(std::string_view name) const {
  GameObject* object = Shown(name);
  const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
  return text != nullptr ? text->PlainText() : std::string();
}

}  // namespace fm
