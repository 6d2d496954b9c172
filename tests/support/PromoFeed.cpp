/*
 * Builds the promotion feed as XML text and paints the pictures that go with it. Xml writes its
 * three sections in a fixed order through one shared helper. PromoPicture works out each pixel's
 * colour from its position alone and passes the finished RGBA buffer to PngOf, which encodes it in
 * memory, so no image files are involved.
 */
#include "support/PromoFeed.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace fm {

namespace {

void Section(std::string& out, const char* name, const std::optional<std::vector<PromoFeed::Ad>>& ads) {
  if (!ads) return;
  out += "  <" + std::string(name) + ">\n";
  for (const PromoFeed::Ad& ad : *ads) {
    out += "    <ad>\n      <identifier>" + ad.identifier + "</identifier>\n      <imagelink>" + ad.imagelink +
           "</imagelink>\n      <storelink>" + ad.storelink + "</storelink>\n    </ad>\n";
  }
  out += "  </" + std::string(name) + ">\n";
}

}  // namespace

std::string PromoFeed::Xml() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cpads>\n";
  Section(out, "bannericonads", icons);
  Section(out, "bannerrectads", rects);
  Section(out, "interstitialads", interstitials);
  return out + "</cpads>\n";
}

const std::vector<PromoFeed::Game>& PromoFeed::Games() {
  static const std::vector<Game> games = {
      {"com.furrowmark.silostacker", "SILO STACKER"},
      {"com.furrowmark.hedgerowhauler", "HEDGEROW HAULER"},
      {"com.furrowmark.orchardrun", "ORCHARD RUN"},
      {"com.furrowmark.barnyardrally", "BARNYARD RALLY"},
  };
  return games;
}

std::string PromoFeed::StoreLink(const std::string& identifier) {
  return "https://store.furrowmark.example/store/apps/details?id=" + identifier;
}

std::string PngOf(int width, int height, const std::vector<unsigned char>& rgba) {
  std::string png;
  // Rows have no padding, so the stride is width * 4 and rgba must hold width * height * 4 bytes.
  // The callback appends what the encoder hands over; if encoding fails, the string stays empty.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
      },
      &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

std::string PromoPicture(int width, int height, int variant) {
  struct Colour {
    float r, g, b;
  };
  const Colour fields[] = {{0.80f, 0.62f, 0.20f}, {0.35f, 0.62f, 0.22f}, {0.55f, 0.36f, 0.20f}, {0.72f, 0.75f, 0.25f}};
  const Colour barns[] = {{0.70f, 0.12f, 0.10f}, {0.20f, 0.35f, 0.65f}, {0.85f, 0.85f, 0.80f}, {0.45f, 0.25f, 0.55f}};
  // The cast before the modulo keeps the index in 0..3 even for a negative variant. Barns are
  // offset by one: variant 3 takes field 3 and barn 0.
  const Colour field = fields[static_cast<std::size_t>(variant) % 4];
  const Colour barn = barns[static_cast<std::size_t>(variant + 1) % 4];
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  const float horizon = 0.45f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Sampling at pixel centres keeps u and v strictly between 0 and 1.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);  // 0 at the top
      // The hill line waves between 0.40 and 0.50 of the height, and variant shifts its phase.
      // Variants 0 and 4 therefore share colours but not the outline.
      const float hill = horizon + 0.05f * std::sin(u * 6.0f + static_cast<float>(variant));
      Colour c{};
      if (v < hill) {
        c = {0.45f + 0.4f * v, 0.65f + 0.3f * v, 0.95f};
        // Scaling by the aspect ratio measures dx in picture heights, which keeps the sun round:
        // at 600x200 the factor is 3. The radius is the root of 0.012, about 0.11 of the height.
        const float dx = (u - 0.78f) * static_cast<float>(width) / static_cast<float>(height);
        const float dy = v - 0.18f;
        if (dx * dx + dy * dy < 0.012f) c = {1.0f, 0.88f, 0.35f};
        const bool in_barn = u > 0.18f && u < 0.38f && v > hill - 0.22f;
        // The roof is a triangle with its tip at hill - 0.30. Its half width grows to 0.08 * 1.5 =
        // 0.12 at the eaves, which spans u from 0.16 to 0.40, a little wider than the walls.
        const bool in_roof = u > 0.16f && u < 0.40f && v > hill - 0.30f && v <= hill - 0.22f &&
                             std::abs(u - 0.28f) < (v - (hill - 0.30f)) * 1.5f;
        if (in_barn || in_roof) c = in_roof ? Colour{0.25f, 0.2f, 0.18f} : barn;
      } else {
        // Furrows running to the horizon.
        const float depth = (v - hill) / (1.0f - hill);
        // Dividing by the depth crowds the furrows together near the horizon and spreads them
        // towards the viewer. The 0.05 keeps the divisor above zero at the hill line: for u = 0.6
        // the phase is about 80 there and about 3.8 at the bottom edge.
        const float furrow = 0.5f + 0.5f * std::sin((u - 0.5f) / (0.05f + depth) * 40.0f);
        const float shade = 0.75f + 0.25f * furrow;
        c = {field.r * shade, field.g * shade, field.b * shade};
      }
      unsigned char* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
      // The clamp comes first because converting an out-of-range float to unsigned char is
      // undefined. The conversion truncates, so 0.5 becomes 127.
      p[0] = static_cast<unsigned char>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
      p[1] = static_cast<unsigned char>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
      p[2] = static_cast<unsigned char>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
      p[3] = 255;
    }
  }
  return PngOf(width, height, rgba);
}

}  // namespace fm
