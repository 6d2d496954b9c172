#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace fm {

class Texture;

/// Turns downloaded image bytes (PNG, JPEG and the other formats stb_image reads) into a texture.
class ImageDecoder {
 public:
  /// Larger images are refused: a few bytes can claim gigabytes of pixels.
  static constexpr long long kMaxPixels = 4096LL * 4096LL;

  /// An RGBA8 texture, or null with the reason in `error`.
  static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string& error);
};

}  // namespace fm
