/*
 * Supports picture tests of the sky: one function averages a rectangle of pixels, the other
 * creates a sky object whose season and weather blending are set up before it starts.
 */
#include "support/SkyPicture.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/sky/SkySystem.h"

namespace fm {

// x1 and y1 are exclusive, and the rectangle must lie inside the image. An empty one returns zeros
// instead of dividing by zero.
MeanColour MeanColourIn(const RgbaImage& image, int x0, int y0, int x1, int y1) {
  MeanColour c;
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4;
      c.r += image.rgba[i];
      c.g += image.rgba[i + 1];
      c.b += image.rgba[i + 2];
      ++count;
    }
  }
  if (count == 0) return c;
  c.r /= count;
  c.g /= count;
  c.b /= count;
  return c;
}

SkySystem& StartPictureSky(Engine& engine, Camera& camera) {
  auto& sky = engine.CreateObject("Sky").AddComponent<SkySystem>();
  sky.automatic_season = false;
  sky.weather_blend_seconds = 0.0f;
  sky.SetCamera(&camera);
  sky.StartSky();
  return sky;
}

}  // namespace fm
