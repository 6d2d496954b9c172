/*
 * Raises and lowers interface elements by switching the sorting override on a canvas of their own.
 */
#include "game/tutorial/TutorialSystem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace fm {

void TutorialSystem::BringOnFront(GameObject& bringOnFront) {
  Canvas* canvas = bringOnFront.GetComponent<Canvas>();
  if (canvas == nullptr) canvas = &bringOnFront.AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortOrder(kFrontSortOrder);
}

void TutorialSystem::SendBack(GameObject& element) {
  // The canvas stays on the element, so the next BringOnFront reuses it instead of adding another.
  if (Canvas* canvas = element.GetComponent<Canvas>()) canvas->SetOverrideSorting(false);
}

}  // namespace fm
