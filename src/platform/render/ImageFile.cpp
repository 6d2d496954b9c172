/*
 * Moves pictures between files and memory through stb_image and its writer, holding four bytes per
 * pixel in red, green, blue, alpha order. Reading and writing log a failure and return it as a
 * value.
 */
#include "platform/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/core/Log.h"

namespace fm {

std::uint32_t RgbaImage::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  // Packs red into the top byte and alpha into the lowest, so opaque red reads as 0xFF0000FF.
  return (std::uint32_t{rgba[at]} << 24) | (std::uint32_t{rgba[at + 1]} << 16) | (std::uint32_t{rgba[at + 2]} << 8) |
         std::uint32_t{rgba[at + 3]};
}

std::optional<RgbaImage> ImageFile::Read(const std::string& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The 4 makes stb_image expand the pixels to four channels; `channels` still receives the file's
  // own count, so it must not be used for sizing.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    Log::Error("image ", path, " could not be read: ", stbi_failure_reason());
    return std::nullopt;
  }
  // Copies the pixels first, because stb_image's buffer has to be freed with its own function.
  RgbaImage image{width, height, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
  stbi_image_free(pixels);
  return image;
}

bool ImageFile::WritePng(const std::string& path, const RgbaImage& image) {
  // A negative side counts as zero before the cast, which would otherwise turn it into a huge
  // number; 2x3 expects 24 bytes.
  const std::size_t expected = static_cast<std::size_t>(image.width > 0 ? image.width : 0) *
                               static_cast<std::size_t>(image.height > 0 ? image.height : 0) * 4;
  if (expected == 0 || image.rgba.size() != expected) {
    Log::Error("image for ", path, " has ", image.rgba.size(), " bytes for ", image.width, "x", image.height, "; not written");
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    Log::Error("image ", path, " could not be written");
    return false;
  }
  return true;
}

}  // namespace fm
