/*
 * Assigns the fixed layer once, replacing whatever layer the object had.
 */
#include "game/drive/SetLayer.h"

#include "platform/core/GameObject.h"

namespace fm {

void SetLayer::OnFirstFrame() { Owner().SetLayer(kLayer); }

}  // namespace fm
