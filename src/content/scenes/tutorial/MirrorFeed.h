#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// On a mirror view of the tutorial: the tractor's mirror camera of that side runs while the
/// view shows, so the view has a picture. The tutorial's mirror button switches only the views.
class MirrorFeed final : public Component {
 public:
  /// The tractor's mirror camera object of the view's side.
  Ref<GameObject> mirror_camera;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace fm
