/*
 * Turns key and pad presses into the calls the tutorial's on-screen buttons make, once per frame.
 * OnFrame finds the controller, gives up while the interface is taken, then forwards clicks and
 * the hand brake. The hand brake is a held control, so hand_brake_held_ pairs each down with one
 * up.
 */
#include "game/tutorial/TutorialKeyBindings.h"

#include "game/drive/DriveKeyBindings.h"
#include "game/drive/TractorController.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace fm {

namespace {

bool Shown(const Ref<GameObject>& object) {
  const GameObject* o = object.Get();
  return o != nullptr && o->ActiveInHierarchy();
}

}  // namespace

TruckTutorial* TutorialKeyBindings::Tutorial() {
  if (tutorial.Get() == nullptr) tutorial = GetEngine().FindFirstOfType<TruckTutorial>();
  return tutorial.Get();
}

void TutorialKeyBindings::ReleaseHandBrake(TruckTutorial& t) {
  if (!hand_brake_held_) return;
  hand_brake_held_ = false;
  t.OnHandBrakeUp();
}

void TutorialKeyBindings::OnDisabled() {
  // Reads the reference directly, so disabling does not start a scene search.
  if (TruckTutorial* t = tutorial.Get()) ReleaseHandBrake(*t);
}

void TutorialKeyBindings::OnFrame() {
  TruckTutorial* t = Tutorial();
  if (t == nullptr) return;
  // An unset PlayPanel does not block input; one that is set but hidden does.
  const bool taken = GetEngine().GetTime().Scale() <= 0.0f || Shown(t->LoadingPanel) ||
                     (t->PlayPanel.Get() != nullptr && !Shown(t->PlayPanel));
  if (taken) {
    // Without this, a brake held when the panel disappears would stay pressed in the tutorial.
    ReleaseHandBrake(*t);
    return;
  }
  for (const DriveKeyBindings::ButtonKey& key : DriveKeyBindings::CockpitButtonKeys()) {
    if (Input::WasPressed(key.action)) t->OnBtnClick(key.button);
  }
  if (Input::WasPressed(InputAction::Reverse)) {
    const TractorController* vehicle = t->Vehicle();
    // One key toggles the direction: a negative direction sends "Drive", while zero, positive or
    // no vehicle sends "Reverse".
    t->OnBtnClick(vehicle != nullptr && vehicle->direction < 0 ? "Drive" : "Reverse");
  }
  if (Input::WasPressed(InputAction::HandBrake) && !hand_brake_held_) {
    hand_brake_held_ = true;
    t->OnHandBrakeDown();
  } else if (hand_brake_held_ && !Input::IsHeld(InputAction::HandBrake)) {
    ReleaseHandBrake(*t);
  }
}

}  // namespace fm
