/*
 * Runs the interface once per frame: lay out the tree, route the queued pointer events with a
 * fresh layout after each, then paint if a draw list has been asked for. The tree owns the
 * placements, and the router and the painter both read them, so a layout has to come before
 * either. The helpers that press buttons by name build ordinary pointer events and send them
 * through the same router, so a covered button does not react to them either.
 */
#include "platform/ui/UiModule.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiPainter.h"

namespace fm {

namespace {

UiModule* current_module = nullptr;

// Helper presses use ids no device hands out, one per object, so two pedals can be held at once.
std::int64_t HelperPointerId(const GameObject& object) { return -1 - static_cast<std::int64_t>(object.Id()); }

}  // namespace

UiModule::UiModule(Engine& engine, glm::ivec2 window_size) : engine_(engine), router_(tree_) {
  if (current_module != nullptr) Log::Error("a second interface module replaces the first");
  current_module = this;
  SetWindowSize(window_size);
  // Components enabled before the module existed are listed now; later ones list themselves.
  for (UiComponent* component : engine_.FindAllOfType<UiComponent>()) {
    if (component->IsActiveAndEnabled()) tree_.List(*component);
  }
  engine_.AddModule(*this);
}

UiModule::~UiModule() {
  engine_.RemoveModule(*this);
  // The components may outlive the tree, so their list positions are reset and a later module can
  // list them afresh.
  tree_.UnlistAll();
  // A module that was already replaced must not clear the pointer to its successor.
  if (current_module == this) current_module = nullptr;
}

UiModule* UiModule::Current() { return current_module; }

void UiModule::SetWindowSize(glm::ivec2 window_size) {
  if (window_size.x <= 0 || window_size.y <= 0) {
    Log::Warning("window size ", window_size.x, "x", window_size.y, " ignored by the interface");
    if (window_size_.x > 0 && window_size_.y > 0) return;
    window_size = {1280, 720};
  }
  window_size_ = window_size;
}

void UiModule::LayoutNow() { tree_.Layout(window_size_); }

void UiModule::Layout() {
  LayoutNow();
  if (events_ != nullptr && !events_->events.empty()) {
    for (const PointerEvent& event : events_->events) {
      router_.Handle(event);
      // A listener may have shown, hidden or moved elements; the next event sees that.
      LayoutNow();
    }
    events_->events.clear();
  }
  if (draw_list_read_) {
    UiPainter::Paint(tree_.Elements(), window_size_, draw_list_);
  } else {
    // Remembers that there is something to paint, so the first DrawList() call can catch up at
    // once instead of showing an empty frame.
    laid_out_unpainted_ = true;
  }
}

const OverlayDrawList& UiModule::DrawList() {
  // A renderer keeps the list's address from its first look and reads it every frame after.
  if (!draw_list_read_) {
    draw_list_read_ = true;
    // Before the first frame there is nothing to catch up on; the list stays empty until the next
    // Layout() fills it.
    if (laid_out_unpainted_) {
      // Elements may have gone since that layout; laying out again drops them.
      LayoutNow();
      UiPainter::Paint(tree_.Elements(), window_size_, draw_list_);
    }
  }
  return draw_list_;
}

PointerOutcome UiModule::HandlePointer(const PointerEvent& event) {
  LayoutNow();
  PointerOutcome outcome = router_.Handle(event);
  // Lets the caller read positions that include what the listeners changed. The draw list is not
  // repainted here; that waits for the next Layout().
  LayoutNow();
  return outcome;
}

GameObject* UiModule::ObjectAt(glm::vec2 window_point) {
  LayoutNow();
  // This is the front-most graphic itself, not the button or slider above it that would handle the
  // press.
  const int hit = router_.HitGraphic(window_point);
  return hit < 0 ? nullptr : tree_.Elements()[static_cast<std::size_t>(hit)].object;
}

Button* UiModule::FindButton(std::string_view name_or_path, const char* helper) {
  GameObject* object = engine_.Find(name_or_path);
  if (object == nullptr) {
    Log::Warning(helper, ": no shown object ", name_or_path);
    return nullptr;
  }
  Button* button = object->GetComponent<Button>();
  if (button == nullptr) Log::Warning(helper, ": ", object->Path(), " has no button");
  return button;
}

PointerOutcome UiModule::SendAtCentre(const Button& button, PointerEvent::Kind kind) {
  LayoutNow();
  const int index = tree_.IndexOf(button.Owner());
  // A button whose object is not among the laid-out elements gets no event, and the empty outcome
  // makes the callers report false.
  if (index < 0) return {};
  PointerEvent event;
  event.kind = kind;
  // The id depends only on the owner, so an up finds the capture its down made: object 7 uses
  // pointer -8 for both.
  event.pointer_id = HelperPointerId(button.Owner());
  event.position = tree_.Elements()[static_cast<std::size_t>(index)].placement.WindowRect().Center();
  return HandlePointer(event);
}

bool UiModule::Press(std::string_view name_or_path) {
  Button* button = FindButton(name_or_path, "press");
  if (button == nullptr) return false;
  const Ref<Button> target = button;
  SendAtCentre(*button, PointerEvent::Kind::Down);
  // The down listeners may have destroyed the button; the reference then tests false and no
  // release is sent.
  if (!target) return false;
  return SendAtCentre(*target.Get(), PointerEvent::Kind::Up).clicked == target.Get();
}

bool UiModule::PointerDown(std::string_view name_or_path) {
  Button* button = FindButton(name_or_path, "pointer down");
  return button != nullptr && SendAtCentre(*button, PointerEvent::Kind::Down).pressed == button;
}

bool UiModule::PointerUp(std::string_view name_or_path) {
  Button* button = FindButton(name_or_path, "pointer up");
  // True even when the release does not count as a click, since only hearing it matters here.
  return button != nullptr && SendAtCentre(*button, PointerEvent::Kind::Up).released == button;
}

std::string UiModule::ReadText(std::string_view name_or_path) {
  GameObject* object = engine_.Find(name_or_path);
  Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
  if (text == nullptr) {
    Log::Warning("read text: no shown text ", name_or_path);
    return {};
  }
  return text->PlainText();
}

UiRect UiModule::WindowRectOf(std::string_view name_or_path) {
  LayoutNow();
  GameObject* object = engine_.Find(name_or_path);
  const int index = object != nullptr ? tree_.IndexOf(*object) : -1;
  if (index < 0) {
    Log::Warning("window rect: no shown interface element ", name_or_path);
    return {};
  }
  return tree_.Elements()[static_cast<std::size_t>(index)].placement.WindowRect();
}

}  // namespace fm
