/*
 * Shows the owner's first child while the player is in the zone. The hide on leaving runs as a
 * named routine, so that a re-entry can cancel it before the frame ends.
 */
#include "game/environment/ObjectsToggle.h"

#include "platform/core/GameObject.h"

namespace fm {

namespace {
constexpr const char* kHideRoutine = "HideAtEndOfFrameCo";
}

void ObjectsToggle::OnTriggerEnter(GameObject& other) {
  if (!other.CompareTag("Player") || Owner().ChildCount() == 0) return;
  StopRoutine(kHideRoutine);
  Owner().Child(0).Show();
}

void ObjectsToggle::OnTriggerExit(GameObject& other) {
  if (!other.CompareTag("Player") || Owner().ChildCount() == 0) return;
  StartRoutine(HideAtEndOfFrameCo(), kHideRoutine);
}

Routine ObjectsToggle::HideAtEndOfFrameCo() {
  co_await EndOfFrame{};
  // The count is read again because the children may have changed while the routine waited.
  if (Owner().ChildCount() > 0) Owner().Child(0).Hide();
}

}  // namespace fm
