#include "platform/net/ImageDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace fm {

std::shared_ptr<Texture> ImageDecoder::Decode(std::string_view bytes, std::string& error) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "no image data";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    error = std::string("not an image: ") + stbi_failure_reason();
    return nullptr;
  }
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) {
    error = "image too large: " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (pixels == nullptr) {
    error = std::string("image does not decode: ") + stbi_failure_reason();
    return nullptr;
  }
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  std::vector<std::uint8_t> rgba(pixels, pixels + size);
  stbi_image_free(pixels);
  return Texture::FromPixels(width, height, std::move(rgba));
}

}  // namespace fm
