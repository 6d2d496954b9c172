/*
 * Ties a colour track to a graphic through a Ref that the setter resolves on each call, writing
 * nothing when it yields null.
 */
#include "platform/ui/GraphicColorTrack.h"

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace fm {

ColorTrack GraphicColorTrack(Graphic& graphic, std::vector<ColorKey> keys) {
  ColorTrack track;
  track.owner = Ref<GameObject>(graphic.Owner());
  track.set = [target = Ref<Graphic>(graphic)](const glm::vec4& color) {
    if (Graphic* g = target.Get()) g->color = color;
  };
  track.keys = std::move(keys);
  return track;
}

}  // namespace fm
