/*
 * Holds a texture's pixels, or only its size for a render target, and bumps version_ so the
 * renderer can tell its copy is stale. Pixels come in directly through SetPixels or from a painter
 * that Pixels runs on first read; both end in Store, which checks the byte count. Setting either
 * source drops the other.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/GpuReleaseQueue.h"

namespace fm {

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  auto texture = std::shared_ptr<Texture>(new Texture());
  texture->SetPixels(width, height, std::move(rgba));
  return texture;
}

std::shared_ptr<Texture> Texture::Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return FromPixels(1, 1, {r, g, b, a});
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height) {
  auto texture = std::shared_ptr<Texture>(new Texture());
  texture->width_ = width > 0 ? width : 1;
  texture->height_ = height > 0 ? height : 1;
  texture->full_width_ = texture->width_;
  texture->full_height_ = texture->height_;
  texture->render_target_ = true;
  return texture;
}

void Texture::ScaleRenderTarget(float scale) {
  // The negated test also turns away NaN, which `scale <= 0` would let through.
  if (!render_target_ || !(scale > 0.0f)) return;
  const auto scaled = [scale](int full) {
    // Scaled from the full size, not the current one, so repeated calls do not add up: 101 at 0.5
    // gives 51 however often it is asked.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(full) * scale)), 1, full);
  };
  const int width = scaled(full_width_);
  const int height = scaled(full_height_);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  opaque_picture_ = false;  // a new picture, not drawn yet
  ++version_;
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, std::function<std::vector<std::uint8_t>()> paint) {
  auto texture = std::shared_ptr<Texture>(new Texture());
  texture->SetPainter(width, height, std::move(paint));
  texture->version_ = 1;
  return texture;
}

void Texture::SetPainter(int width, int height, std::function<std::vector<std::uint8_t>()> paint) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  paint_ = std::move(paint);
  pixels_.clear();
  pixels_.shrink_to_fit();
  ++version_;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
  if (paint_ && pixels_.empty()) {
    // Painting late (or again) changes nothing anyone has seen, so the version stays.
    auto& self = const_cast<Texture&>(*this);
    // A painter whose pixels do not fit is dropped, so the white pixel and its 1x1 size stay and
    // ReleasePixels no longer frees them.
    if (!self.Store(width_, height_, paint_())) self.paint_ = nullptr;
  }
  return pixels_;
}

void Texture::ReleasePixels() {
  if (!paint_) return;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

Texture::~Texture() {
  GpuReleaseQueue::Release(GpuResource::Texture, gpu_handle, gpu_context);
  GpuReleaseQueue::Release(GpuResource::Framebuffer, gpu_framebuffer, gpu_context);
  GpuReleaseQueue::Release(GpuResource::Renderbuffer, gpu_depth_buffer, gpu_context);
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // With the old painter left in place, ReleasePixels could free these pixels and the next read
  // would paint the old picture instead.
  paint_ = nullptr;
  Store(width, height, std::move(rgba));
  ++version_;
}

bool Texture::Store(int width, int height, std::vector<std::uint8_t> rgba) {
  // Widened before multiplying so large sizes do not overflow int; 2x2 needs 16 bytes, and a
  // negative side counts as 0.
  const std::size_t expected = static_cast<std::size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * 4;
  const bool fits = width > 0 && height > 0 && rgba.size() == expected;
  if (!fits) {
    Log::Error("texture of ", width, "x", height, " given ", rgba.size(), " bytes; using one white pixel");
    width = height = 1;
    rgba = {255, 255, 255, 255};
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  return fits;
}

}  // namespace fm
