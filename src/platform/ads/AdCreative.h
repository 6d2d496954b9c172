#pragma once

#include <string>

#include <glm/glm.hpp>

namespace fm {

class Random;

/// What a simulated advert shows: an invented product, its maker and a brand colour.
struct AdCreative {
  std::string product;
  std::string advertiser;
  glm::vec4 color{1.0f};

  /// A made-up advertiser from the generator.
  static AdCreative Draw(Random& random);
};

}  // namespace fm
