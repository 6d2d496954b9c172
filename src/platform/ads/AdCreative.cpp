/*
 * Makes up an advert's content by drawing a product, an advertiser and a colour independently from
 * fixed tables, so any of the 288 combinations can come up.
 */
#include "platform/ads/AdCreative.h"

#include <array>

#include "platform/core/Random.h"

namespace fm {

namespace {

constexpr std::array<const char*, 8> kProducts = {
    "Crumbleberry Oat Bars", "Glimmerfizz Lemonade", "Snugtoe Wool Socks",   "Puddlejump Wellies",
    "Hootle Night Lamp",     "Marrowmax Seed Mix",  "Quillby Pocket Radio", "Tumbleweed Tea",
};
constexpr std::array<const char*, 6> kAdvertisers = {
    "Bramblecott & Sons", "Fennimore Goods", "Widdlecombe Co.", "Larkspur Mills", "Oddwick Trading", "Nettlebury Ltd",
};
constexpr std::array<glm::vec4, 6> kColors = {
    glm::vec4{0.85f, 0.33f, 0.24f, 1.0f}, glm::vec4{0.20f, 0.55f, 0.80f, 1.0f}, glm::vec4{0.30f, 0.65f, 0.35f, 1.0f},
    glm::vec4{0.90f, 0.70f, 0.20f, 1.0f}, glm::vec4{0.55f, 0.35f, 0.70f, 1.0f}, glm::vec4{0.20f, 0.60f, 0.60f, 1.0f},
};

template <class Array>
const auto& Pick(Random& random, const Array& from) {
  // The table size is passed as the upper bound, so this relies on Range leaving that bound out:
  // eight products need indices 0 to 7. The table must not be empty.
  return from[static_cast<std::size_t>(random.Range(0, static_cast<int>(from.size())))];
}

}  // namespace

AdCreative AdCreative::Draw(Random& random) {
  AdCreative creative;
  // The order of the three draws matters: swapping them changes which creative a given generator
  // state produces.
  creative.product = Pick(random, kProducts);
  creative.advertiser = Pick(random, kAdvertisers);
  creative.color = Pick(random, kColors);
  return creative;
}

}  // namespace fm
