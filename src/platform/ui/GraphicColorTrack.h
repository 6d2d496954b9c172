#pragma once

#include <vector>

#include "platform/tween/TimelineTracks.h"

namespace fm {

class Graphic;

/// A timeline colour track that tints `graphic` (an image, a text): a fade in or out of a
/// full-screen image is two keys that differ in alpha. Quiet once the graphic is destroyed.
ColorTrack GraphicColorTrack(Graphic& graphic, std::vector<ColorKey> keys);

}  // namespace fm
