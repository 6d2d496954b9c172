#pragma once

#include "platform/render/ImageFile.h"

namespace fm {

class Camera;
class Engine;
class SkySystem;

/// The mean colour (0..255 a channel) over a rectangle of a picture, in pixels from its top left.
struct MeanColour {
  double r = 0.0, g = 0.0, b = 0.0;
  /// r + g + b, 0..765.
  double Sum() const { return r + g + b; }
};
MeanColour MeanColourIn(const RgbaImage& image, int x0, int y0, int x1, int y1);

/// A sky over `camera` that picture tests set by hand: no season of its own, weather changes at
/// once.
SkySystem& StartPictureSky(Engine& engine, Camera& camera);

}  // namespace fm
