#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fm {

/// RGBA8 pixels, rows top to bottom.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  /// The pixel at column x, row y (from the top); black outside the image.
  std::uint32_t PixelAt(int x, int y) const;
};

/// PNG files in and out.
class ImageFile {
 public:
  /// Any file stb_image decodes, as RGBA; nothing (and a log line) when it cannot be read.
  static std::optional<RgbaImage> Read(const std::string& path);
  /// False (and a log line) on a bad image or a failed write.
  static bool WritePng(const std::string& path, const RgbaImage& image);
};

}  // namespace fm
