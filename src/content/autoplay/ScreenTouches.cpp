#include "content/autoplay/ScreenTouches.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace fm {

ScreenTouches::Sought& ScreenTouches::Entry(std::string_view name) const {
  for (Sought& sought : sought_) {
    if (sought.name == name) return sought;
  }
  sought_.push_back({std::string(name), {}, 0});
  Gather(sought_.back());
  return sought_.back();
}

bool ScreenTouches::Stale(const Sought& sought) const {
  for (const Ref<GameObject>& ref : sought.objects) {
    const GameObject* object = ref.Get();
    if (object == nullptr || object->IsDestroyed() || object->Name() != sought.name) return true;
  }
  return false;
}

void ScreenTouches::Gather(Sought& sought) const {
  sought.objects.clear();
  sought.looked_frame = engine_.GetTime().FrameCount();
  // Depth first in child order from each root in turn: the order Engine::Find meets them.
  std::vector<GameObject*> walk;
  for (std::size_t i = engine_.RootCount(); i-- > 0;) walk.push_back(&engine_.Root(i));
  while (!walk.empty()) {
    GameObject* object = walk.back();
    walk.pop_back();
    if (object->IsDestroyed()) continue;
    if (object->Name() == sought.name) sought.objects.emplace_back(object);
    for (std::size_t i = object->ChildCount(); i-- > 0;) walk.push_back(&object->Child(i));
  }
}

GameObject* ScreenTouches::FirstShown(const Sought& sought) {
  for (const Ref<GameObject>& ref : sought.objects) {
    if (GameObject* object = ref.Get(); object != nullptr && object->ActiveInHierarchy()) return object;
  }
  return nullptr;
}

bool ScreenTouches::LookDue(const Sought& sought, std::uint64_t frame) {
  // Looks fall on every tenth frame, so the names due share one walk.
  if (frame % kMissingLookFrames != 0) return false;
  return frame - sought.looked_frame >= (sought.objects.empty() ? kMissingLookFrames : kRefreshLookFrames);
}

void ScreenTouches::LookForNew() const {
  // One walk of what is shown, as Engine::Find walks, for every name that is due a look.
  const std::uint64_t frame = engine_.GetTime().FrameCount();
  std::vector<Sought*> due;
  for (Sought& sought : sought_) {
    if (LookDue(sought, frame) && FirstShown(sought) == nullptr) due.push_back(&sought);
  }
  std::vector<bool> found(due.size(), false);
  std::vector<const GameObject*> walk;
  for (std::size_t i = engine_.RootCount(); i-- > 0;) walk.push_back(&engine_.Root(i));
  while (!walk.empty()) {
    const GameObject* object = walk.back();
    walk.pop_back();
    if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
    for (std::size_t d = 0; d < due.size(); ++d) {
      if (object->Name() == due[d]->name) found[d] = true;
    }
    for (std::size_t i = object->ChildCount(); i-- > 0;) walk.push_back(&object->Child(i));
  }
  for (std::size_t d = 0; d < due.size(); ++d) {
    due[d]->looked_frame = frame;
    // A new one shows: now the hidden rest is worth walking too.
    if (found[d]) Gather(*due[d]);
  }
}

GameObject* ScreenTouches::Shown(std::string_view name) const {
  if (name.empty() || name.find('/') != std::string_view::npos) return engine_.Find(name);
  Sought& sought = Entry(name);
  if (Stale(sought)) Gather(sought);
  if (GameObject* shown = FirstShown(sought)) return shown;
  // None of the known ones shows. Now and then walk what is shown, in case one of that name was
  // made since.
  if (!LookDue(sought, engine_.GetTime().FrameCount())) return nullptr;
  LookForNew();
  return FirstShown(sought);
}

bool ScreenTouches::CentreOf(std::string_view name, glm::vec2& centre) const {
  UiModule* ui = UiModule::Current();
  GameObject* object = Shown(name);
  if (ui == nullptr || object == nullptr) return false;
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
  const std::int64_t id = kFirstFinger + static_cast<std::int64_t>(Index(control));
  if (!held) {
    if (finger.down) Send(static_cast<int>(PointerEvent::Kind::Up), id, finger.at);
    finger.down = false;
    return;
  }
  if (finger.down) return;
  glm::vec2 centre;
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
