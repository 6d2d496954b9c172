/*
 * Decodes image files held in memory with stb_image, in two steps: the header is checked first,
 * then the pixels are decoded. Decode adds a texture on top of DecodePixels.
 */
#include "platform/net/ImageDecoder.h"

#include <stb_image.h>

#include <climits>

#include "platform/render/Texture.h"

namespace fm {

bool ImageDecoder::DecodePixels(std::string_view bytes, DecodedImage& image, std::string& error) {
  // stb_image takes the length as an int, so longer input is refused before the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "no image data";
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    error = std::string("not an image: ") + stbi_failure_reason();
    return false;
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "image too large: " + std::to_string(width) + "x" + std::to_string(height) + ", at most " +
            std::to_string(kMaxSide) + " a side";
    return false;
  }
  // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
  // count.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (pixels == nullptr) {
    error = std::string("image does not decode: ") + stbi_failure_reason();
    return false;
  }
  // At the limit, 4096 x 4096 x 4 is 67108864 bytes; size_t keeps the product from overflowing an
  // int.
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels, pixels + size);
  stbi_image_free(pixels);
  return true;
}

std::shared_ptr<Texture> ImageDecoder::Decode(std::string_view bytes, std::string& error) {
  DecodedImage image;
  if (!DecodePixels(bytes, image, error)) return nullptr;
  return Texture::FromPixels(image.width, image.height, std::move(image.rgba));
}

}  // namespace fm
