#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fm {

/// Shows or hides a scene object when there is one; an empty reference changes nothing.
inline void SetShown(GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}
inline void SetShown(const Ref<GameObject>& object, bool shown) { SetShown(object.Get(), shown); }

}  // namespace fm
