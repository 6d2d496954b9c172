/*
 * Paints the small weather, season and time-of-day icons in code, so no image files are needed.
 * PaintWeatherIcon composes each one from discs and bars on an IconCanvas, which blends them into
 * an RGBA buffer in the order they are drawn, later shapes over earlier ones. WeatherIconTexture
 * wraps that buffer as a texture, and WeatherIconImage puts the texture on a panel.
 */
#include "content/scenes/environment/WeatherIcons.h"

#include <algorithm>
#include <cmath>

#include "content/builders/UiBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace fm {

namespace {

constexpr int kIconSize = 64;

/// A tiny canvas in unit coordinates (0..1, y down) that shapes are blended onto, edges soft.
class IconCanvas {
 public:
  // Four bytes per pixel, all zero, so what no shape touches stays fully transparent. A 64 pixel
  // icon takes 64 * 64 * 4 = 16384 bytes.
  explicit IconCanvas(int size) : size_(size), rgba_(static_cast<std::size_t>(size * size) * 4, 0) {}

  // Shapes are given as a distance to their edge, positive inside and negative outside; Shape
  // turns that into soft coverage.
  void Disc(glm::vec2 centre, float radius, glm::vec4 colour) {
    Shape(colour, [&](glm::vec2 p) { return radius - glm::length(p - centre); });
  }
  /// A bar from `a` to `b`, `width` wide with round ends.
  void Bar(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour) {
    Shape(colour, [&](glm::vec2 p) {
      const glm::vec2 ab = b - a;
      // Finds the nearest point of the segment: t is how far along it lies, and clamping to 0..1
      // is what rounds the ends. The small lower bound avoids dividing by zero when both ends
      // coincide, which then draws a disc.
      const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
      return width * 0.5f - glm::length(p - (a + ab * t));
    });
  }
  // Three discs make the bumps and a bar evens out the underside. At scale 1 the bar's lower edge
  // is 0.12 + 0.07 = 0.19 below the centre, level with the lowest disc at 0.04 + 0.15.
  void Cloud(glm::vec2 centre, float scale, glm::vec4 colour) {
    Disc(centre + glm::vec2(-0.16f, 0.04f) * scale, 0.15f * scale, colour);
    Disc(centre + glm::vec2(0.02f, -0.06f) * scale, 0.2f * scale, colour);
    Disc(centre + glm::vec2(0.2f, 0.04f) * scale, 0.14f * scale, colour);
    Bar(centre + glm::vec2(-0.18f, 0.12f) * scale, centre + glm::vec2(0.22f, 0.12f) * scale, 0.14f * scale, colour);
  }
  // Moves the pixels out, so it can be called only on a canvas that is being given up.
  std::vector<std::uint8_t> Take() && { return std::move(rgba_); }

 private:
  template <class Distance>
  void Shape(glm::vec4 colour, Distance inside) {
    const float pixel = 1.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y) {
      for (int x = 0; x < size_; ++x) {
        const glm::vec2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
        // Coverage rises from 0 to 1 across one pixel width around the edge: a pixel centre right
        // on the edge gets 0.5, one half a pixel inside gets 1. The colour's alpha then scales it.
        const float cover = std::clamp(inside(p) / pixel + 0.5f, 0.0f, 1.0f) * colour.a;
        if (cover <= 0.0f) continue;
        std::uint8_t* out = &rgba_[static_cast<std::size_t>(y * size_ + x) * 4];
        const float keep = 1.0f - cover;
        for (int c = 0; c < 3; ++c) {
          out[c] = static_cast<std::uint8_t>(std::lround(out[c] * keep + colour[c] * 255.0f * cover));
        }
        // Alpha builds up and never falls, so a shape can paint over another but cannot cut a
        // hole. Half coverage on an empty pixel gives 127.5, rounded to 128.
        out[3] = static_cast<std::uint8_t>(std::lround(std::min(255.0f, out[3] * keep + 255.0f * cover)));
      }
    }
  }

  int size_;
  std::vector<std::uint8_t> rgba_;
};

constexpr glm::vec4 kSun{1.0f, 0.8f, 0.15f, 1.0f};
constexpr glm::vec4 kCloud{0.92f, 0.94f, 0.97f, 1.0f};
constexpr glm::vec4 kDarkCloud{0.55f, 0.58f, 0.64f, 1.0f};
constexpr glm::vec4 kDrop{0.35f, 0.6f, 1.0f, 1.0f};

// Eight rays, 45 degrees apart (0.785398 radians). For a radius of 0.2 they run from 0.27 to 0.36,
// and their round ends add 0.03, which leaves a gap of 0.04 around the disc and stays inside the
// canvas.
void SunRays(IconCanvas& canvas, glm::vec2 centre, float radius, glm::vec4 colour) {
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    const glm::vec2 d{std::cos(a), std::sin(a)};
    canvas.Bar(centre + d * (radius * 1.35f), centre + d * (radius * 1.8f), 0.06f, colour);
  }
  canvas.Disc(centre, radius, colour);
}

// Three bars through the centre, 60 degrees apart, give six arms.
void Flake(IconCanvas& canvas, glm::vec2 centre, float radius, glm::vec4 colour) {
  for (int i = 0; i < 3; ++i) {
    const float a = static_cast<float>(i) * 1.0472f;
    const glm::vec2 d = glm::vec2(std::cos(a), std::sin(a)) * radius;
    canvas.Bar(centre - d, centre + d, 0.05f, colour);
  }
}

}  // namespace

// Returns RGBA rows from the top down. A size below 4 is painted as 4, so the buffer then holds 4
// * 4 * 4 = 64 bytes, more than the size asked for would need.
std::vector<std::uint8_t> PaintWeatherIcon(WeatherIcon icon, int size) {
  IconCanvas canvas(std::max(size, 4));
  const glm::vec2 mid{0.5f, 0.5f};
  switch (icon) {
    case WeatherIcon::Sun:
    case WeatherIcon::ClearSky:
      SunRays(canvas, mid, 0.2f, kSun);
      break;
    case WeatherIcon::Moon:
      canvas.Disc(mid, 0.32f, {0.9f, 0.92f, 1.0f, 1.0f});
      // The dark bite leaves a crescent.
      canvas.Disc(mid + glm::vec2(0.16f, -0.1f), 0.28f, {0.05f, 0.07f, 0.16f, 1.0f});
      break;
    case WeatherIcon::Clouds:
      // The dark cloud goes first so that the lighter one lies in front of it.
      canvas.Cloud({0.58f, 0.38f}, 0.8f, kDarkCloud);
      canvas.Cloud({0.45f, 0.55f}, 1.1f, kCloud);
      break;
    case WeatherIcon::Fog:
      for (int i = 0; i < 4; ++i) {
        // Bars at heights 0.26, 0.42, 0.58 and 0.74. Odd ones are shifted by 0.08, so they run
        // from 0.24 to 0.84 where the others run from 0.16 to 0.76.
        const float y = 0.26f + 0.16f * static_cast<float>(i);
        const float shift = i % 2 == 0 ? 0.0f : 0.08f;
        canvas.Bar({0.16f + shift, y}, {0.84f - 0.08f + shift, y}, 0.07f, kCloud);
      }
      break;
    case WeatherIcon::Snow:
      canvas.Cloud({0.5f, 0.36f}, 1.0f, kCloud);
      Flake(canvas, {0.32f, 0.74f}, 0.08f, kCloud);
      Flake(canvas, {0.56f, 0.82f}, 0.08f, kCloud);
      Flake(canvas, {0.74f, 0.7f}, 0.07f, kCloud);
      break;
    case WeatherIcon::Rain:
      canvas.Cloud({0.5f, 0.36f}, 1.0f, kDarkCloud);
      for (float x : {0.3f, 0.5f, 0.7f}) canvas.Bar({x + 0.04f, 0.62f}, {x - 0.04f, 0.86f}, 0.05f, kDrop);
      break;
    case WeatherIcon::Storm:
      canvas.Cloud({0.5f, 0.34f}, 1.0f, {0.35f, 0.37f, 0.42f, 1.0f});
      // The bolt is three bars that share their end points; the round ends close the corners.
      canvas.Bar({0.56f, 0.5f}, {0.42f, 0.7f}, 0.07f, kSun);
      canvas.Bar({0.42f, 0.7f}, {0.58f, 0.7f}, 0.07f, kSun);
      canvas.Bar({0.58f, 0.7f}, {0.44f, 0.92f}, 0.07f, kSun);
      break;
    case WeatherIcon::Spring:
      for (int i = 0; i < 5; ++i) {
        // Five petals, 72 degrees apart. Their neighbours overlap, and the centre is drawn last to
        // cover where they meet.
        const float a = static_cast<float>(i) * 1.2566f;
        canvas.Disc(mid + glm::vec2(std::cos(a), std::sin(a)) * 0.17f, 0.13f, {1.0f, 0.6f, 0.78f, 1.0f});
      }
      canvas.Disc(mid, 0.1f, kSun);
      break;
    case WeatherIcon::Summer:
      SunRays(canvas, mid, 0.18f, {1.0f, 0.55f, 0.1f, 1.0f});
      break;
    case WeatherIcon::Winter:
      Flake(canvas, mid, 0.34f, {0.75f, 0.9f, 1.0f, 1.0f});
      break;
    case WeatherIcon::Autumn:
      canvas.Disc({0.42f, 0.45f}, 0.24f, {0.85f, 0.4f, 0.08f, 1.0f});
      canvas.Disc({0.6f, 0.6f}, 0.2f, {0.8f, 0.25f, 0.05f, 1.0f});
      canvas.Bar({0.3f, 0.78f}, {0.7f, 0.3f}, 0.04f, {0.45f, 0.22f, 0.05f, 1.0f});
      break;
  }
  return std::move(canvas).Take();
}

std::shared_ptr<Texture> WeatherIconTexture(WeatherIcon icon) {
  // The painter uses the same constant as the texture's width and height, so the buffer matches
  // the texture. The icon is captured by value and stays valid whenever the painter runs.
  return Texture::Painted(kIconSize, kIconSize, [icon] { return PaintWeatherIcon(icon, kIconSize); });
}

GameObject& WeatherIconImage(GameObject& parent, const std::string& name, WeatherIcon icon, glm::vec2 anchor,
                             glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  // A white panel colour leaves the painted colours as they are.
  Image& image = UiBuilder::Panel(parent, name, anchor, pivot, position, size, glm::vec4(1.0f));
  image.SetTexture(WeatherIconTexture(icon));
  // Icons are only to look at, so presses go through to whatever lies beneath.
  image.raycast_target = false;
  return image.Owner();
}

}  // namespace fm
