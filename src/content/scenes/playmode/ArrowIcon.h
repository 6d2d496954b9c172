#pragma once

#include <memory>

namespace fm {

class Texture;

/// The steering arrows' picture: a white arrowhead on a short shaft, soft-edged, on clear ground.
class ArrowIcon {
 public:
  static constexpr int kSize = 64;
  static std::shared_ptr<Texture> Pointing(bool left);
};

}  // namespace fm
