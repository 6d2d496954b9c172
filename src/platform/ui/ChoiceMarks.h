#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Shadow.h"

namespace fm {

/// Marks a choice button as the one chosen (outlined by its shadows, no longer pressable) or not.
inline void MarkChosen(const Ref<Button>& button, bool chosen) {
  Button* b = button.Get();
  if (b == nullptr) return;
  b->SetInteractable(!chosen);
  for (Shadow* shadow : b->Owner().GetComponents<Shadow>()) shadow->SetEnabled(chosen);
}

/// Shows the "Left" or the "Right" child of a holder laid out for either hand.
inline void ShowSide(const Ref<GameObject>& holder, bool left) {
  GameObject* h = holder.Get();
  if (h == nullptr) return;
  if (GameObject* side = h->FindChild("Left")) side->SetActive(left);
  if (GameObject* side = h->FindChild("Right")) side->SetActive(!left);
}

}  // namespace fm
