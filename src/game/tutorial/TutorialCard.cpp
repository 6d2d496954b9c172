/*
 * Raises the interface control an instruction card explains while the card is enabled, and on
 * disable lowers the same object it remembered in highlighted_, without a second search.
 */
#include "game/tutorial/TutorialCard.h"

#include "game/tutorial/TutorialSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fm {

namespace {

/// The first object named `name` below `root`, depth first; the controls sit at varying depths.
GameObject* FindBelow(const GameObject& root, const std::string& name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    GameObject& child = root.Child(i);
    // A destroyed child is skipped together with everything below it.
    if (child.IsDestroyed()) continue;
    if (child.Name() == name) return &child;
    if (GameObject* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void TutorialCard::OnEnabled() {
  // Cleared first, so the early returns below leave OnDisabled nothing to lower from a previous
  // showing.
  highlighted_ = Ref<GameObject>();
  if (Control.empty()) return;
  GameObject* root = Controls.Get();
  GameObject* control = root != nullptr ? FindBelow(*root, Control) : nullptr;
  TutorialSystem* system = tutorialSystem.Get();
  if (control == nullptr || system == nullptr) {
    // A missing TutorialSystem takes this path too. The flag is not reset, so showing the card
    // again stays quiet.
    if (!reported_) {
      Log::Warning("tutorial: the card \"", Owner().Name(), "\" explains the control \"", Control,
                   "\", which the interface does not have; shown without the highlight");
      reported_ = true;
    }
    return;
  }
  system->BringOnFront(*control);
  highlighted_ = control;
}

void TutorialCard::OnDisabled() {
  GameObject* control = highlighted_.Get();
  TutorialSystem* system = tutorialSystem.Get();
  if (control != nullptr && system != nullptr) system->SendBack(*control);
}

}  // namespace fm
