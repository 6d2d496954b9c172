#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/OverlayDrawList.h"

namespace fm {

/// Where the interface hides the 3D view completely: the rectangles, in the pixels of a view of
/// `view_size` (x, y from the bottom left, width, height), under quads that draw opaque (a plain
/// colour, or a picture a camera drew after clearing it to an opaque colour, at full alpha).
/// Each is kept a pixel clear of its quad's edges, so a stretched view never blends one of them
/// into a pixel the interface leaves showing. The renderer skips drawing there.
std::vector<glm::ivec4> OverlayCover(const OverlayDrawList& overlay, glm::ivec2 view_size);

}  // namespace fm
