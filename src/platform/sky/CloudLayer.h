#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace fm {

class GameObject;

/// A flat layer of clouds high above the camera: one large downward-facing quad with a
/// repeating, procedurally made cloud texture whose gaps are cut out by alpha. The layer moves
/// with the camera while its texture stays put in the world, and scrolls by the cloud offsets.
class CloudLayer {
 public:
  static constexpr int kTextureSize = 128;
  /// Metres one repeat of the texture covers.
  static constexpr float kTileMetres = 400.0f;
  /// Half the side of the quad; the far clip and the fog cut it off sooner.
  static constexpr float kHalfSize = 2000.0f;

  /// Puts the layer's renderer on `object`; the same seed gives the same clouds.
  void Build(GameObject& object, std::uint32_t seed);
  bool IsBuilt() const { return static_cast<bool>(renderer_); }

  /// Share of the sky that is cloud, 0..1; the texture is remade when it changes noticeably.
  void SetCover(float cover);
  /// The cover the texture shows now (the share of texels that are drawn).
  float Cover() const { return shown_cover_; }
  /// Centres the layer above `camera` at `height` metres, tinted; `scroll` is in whole textures.
  void Place(const glm::vec3& camera, float height, const glm::vec2& scroll, const glm::vec3& tint);

  MeshRenderer* Renderer() const { return renderer_.Get(); }
  const std::shared_ptr<Texture>& CloudTexture() const { return texture_; }

 private:
  void Paint(float cover);

  Ref<MeshRenderer> renderer_;
  std::shared_ptr<Texture> texture_;
  std::vector<float> density_;
  std::vector<float> sorted_density_;
  float shown_cover_ = -1.0f;
};

}  // namespace fm
