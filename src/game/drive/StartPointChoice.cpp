/*
 * Picks child 0 by order alone; callers must handle null for an empty group.
 */
#include "game/drive/StartPointChoice.h"

#include "platform/core/GameObject.h"

namespace fm {

GameObject* ChooseStartPoint(GameObject& location_group) {
  return location_group.ChildCount() > 0 ? &location_group.Child(0) : nullptr;
}

}  // namespace fm
