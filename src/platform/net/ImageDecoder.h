#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Texture;

/// Pixels decoded from an image file: RGBA8, rows top to bottom.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Turns downloaded image bytes (PNG, JPEG and the other formats stb_image reads) into pixels.
class ImageDecoder {
 public:
  /// Wider or taller images are refused from their header, before any pixel is decoded: a few
  /// bytes can claim gigabytes of pixels.
  static constexpr int kMaxSide = 4096;

  /// False, with the reason in `error`, when the bytes are no image or too large. Safe to call
  /// from any thread.
  static bool DecodePixels(std::string_view bytes, DecodedImage& image, std::string& error);
  /// An RGBA8 texture, or null with the reason in `error`.
  static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string& error);
};

}  // namespace fm
