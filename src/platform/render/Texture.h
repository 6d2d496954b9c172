#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fm {

/// An image the renderer can draw with: either pixels held in memory (RGBA8, rows top to
/// bottom), which the renderer uploads when their version changes, or a render target that a
/// camera draws into (the mini map, the mirrors). Shared by meshes' materials and interface images.
class Texture {
 public:
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
  /// A single-colour 1x1 texture.
  static std::shared_ptr<Texture> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
  static std::shared_ptr<Texture> RenderTarget(int width, int height);
  /// Pixels that `paint` works out when they are first read (the renderer's upload), so a run
  /// that never draws the texture, headless above all, never pays for them; and again should
  /// they be read after ReleasePixels.
  static std::shared_ptr<Texture> Painted(int width, int height, std::function<std::vector<std::uint8_t>()> paint);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsRenderTarget() const { return render_target_; }
  /// Empty for a render target.
  const std::vector<std::uint8_t>& Pixels() const;
  /// Frees the pixels of a painted texture, which can paint them again when next read (the GPU
  /// holds its own copy once uploaded); keeps those of any other, which could not be had again.
  void ReleasePixels();
  /// Whether the pixels are in memory now rather than still (or again) to be painted.
  bool HoldsPixels() const { return !pixels_.empty(); }
  /// Replaces the pixels (same or new size) and bumps the version so the renderer re-uploads.
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
  /// As SetPixels, with pixels that `paint` works out when next read (see Painted).
  void SetPainter(int width, int height, std::function<std::vector<std::uint8_t>()> paint);
  /// Draws a render target at `scale` (0 to 1] of the size it was made with, in whole pixels,
  /// at least one; the version changes when the size does. Does nothing to other textures.
  void ScaleRenderTarget(float scale);
  /// Changes each time the pixels change (a render target's: each time its size does).
  std::uint64_t Version() const { return version_; }
  /// Whether every pixel of a render target's picture is opaque: true once a camera has cleared it
  /// to an opaque colour (meshes draw opaque, particles keep the alpha), until it changes size.
  bool HasOpaquePicture() const { return opaque_picture_; }
  void MarkPictureOpaque(bool opaque) { opaque_picture_ = render_target_ && opaque; }
  /// Stored in the window's byte order where the driver has one, as render targets always are:
  /// a software rasteriser copies only such pictures by its fast path. For a picture the
  /// interface mostly shows untinted (a glyph atlas with coloured glyphs).
  void KeepInWindowOrder() { window_order_ = true; }
  bool KeptInWindowOrder() const { return window_order_ || render_target_; }

  /// The renderer's handle for this texture (0 until it has been uploaded); backend state.
  std::uint32_t gpu_handle = 0;
  std::uint64_t gpu_version = 0;
  /// A render target's framebuffer and depth buffer; backend state.
  std::uint32_t gpu_framebuffer = 0;
  std::uint32_t gpu_depth_buffer = 0;
  /// Whether the GPU copy samples its full-size level only rather than its mip levels; backend state.
  bool gpu_top_level_only = false;
  /// The context the handles belong to (see GpuReleaseQueue).
  std::uint64_t gpu_context = 0;

 private:
  Texture() = default;
  /// Takes pixels of `width` x `height`, or one white pixel (logged) when they do not fit; false then.
  bool Store(int width, int height, std::vector<std::uint8_t> rgba);
  int width_ = 0;
  int height_ = 0;
  int full_width_ = 0;
  int full_height_ = 0;
  bool render_target_ = false;
  bool opaque_picture_ = false;
  bool window_order_ = false;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  std::function<std::vector<std::uint8_t>()> paint_;
};

}  // namespace fm
