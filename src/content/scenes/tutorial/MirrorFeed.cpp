/*
 * Ties the mirror camera object's shown state to this component: on when enabled, off when
 * disabled.
 */
#include "content/scenes/tutorial/MirrorFeed.h"

#include "platform/core/GameObject.h"
#include "platform/core/Shown.h"

namespace fm {

void MirrorFeed::OnEnabled() { SetShown(mirror_camera, true); }

void MirrorFeed::OnDisabled() { SetShown(mirror_camera, false); }

}  // namespace fm
