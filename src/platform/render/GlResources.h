#pragma once

#include <cstdint>

#include "platform/render/GlApi.h"

namespace fm {

class Mesh;
class Texture;

/// Meshes and textures on the GPU: uploaded on first use and again when their version changes,
/// freed through the GpuReleaseQueue when their owners go.
class GlResources {
 public:
  GlResources(const GlApi& gl, std::uint64_t context);
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  /// Binds the mesh's vertex array (uploading first if needed); false when it cannot be drawn.
  bool BindMesh(Mesh& mesh);
  /// Mipmapped textures sample their full-size level only, so no mip level is worked out per
  /// pixel: that choice is much of a software rasteriser's cost of a textured pixel. Distant
  /// textures shimmer a little more.
  void SetTopLevelOnly(bool on) { top_level_only_ = on; }
  /// Binds `texture` (white when null) to texture unit `unit`.
  void BindTexture(const Texture* texture, int unit);
  /// Binds the framebuffer of a render target, making it on first use; false when incomplete.
  bool BindRenderTarget(Texture& target);
  /// Frees what owners released since the last call.
  void FreeReleased();
  std::uint64_t Context() const { return context_; }

 private:
  void Upload(Mesh& mesh);
  void Upload(Texture& texture);
  bool MakeRenderTarget(Texture& target);
  /// Gives the target's texture and depth buffer storage of its current size.
  void ResizeRenderTarget(Texture& target);

  const GlApi& gl_;
  std::uint64_t context_;
  GLuint white_ = 0;
  bool top_level_only_ = false;
};

}  // namespace fm
