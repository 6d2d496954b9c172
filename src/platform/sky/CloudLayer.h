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

/// A layer of clouds over the camera: a shallow dome, highest overhead and reaching down to the
/// horizon inside the far clip (so no cut edge shows), with a repeating, procedurally made cloud
/// texture whose gaps are cut out by alpha. The dome moves with the camera while its texture
/// stays put over the ground, and scrolls by the cloud offsets.
class CloudLayer {
 public:
  static constexpr int kTextureSize = 128;
  /// Metres one repeat of the texture covers.
  static constexpr float kTileMetres = 250.0f;

  /// Puts the layer's renderer on `object`; the same seed gives the same clouds.
  void Build(GameObject& object, std::uint32_t seed);
  bool IsBuilt() const { return static_cast<bool>(renderer_); }

  /// Share of the sky that is cloud, 0..1; the texture is remade when it changes noticeably.
  void SetCover(float cover);
  /// The cover the texture shows now (the share of texels that are drawn).
  float Cover() const { return shown_cover_; }
  /// Centres the dome on `camera`, `height` metres above it at the top and `radius` metres wide,
  /// raised by `lift`; `scroll` is in whole textures. The dome is rebuilt only when height or
  /// radius change noticeably.
  void Place(const glm::vec3& camera, float height, float radius, float lift, const glm::vec2& scroll);
  /// Multiplies the texture, and light the clouds give off so they take on the sky's colour.
  void Tint(const glm::vec3& tint, const glm::vec3& glow);

  MeshRenderer* Renderer() const { return renderer_.Get(); }
  const std::shared_ptr<Texture>& CloudTexture() const { return texture_; }

 private:
  void Paint(float cover);

  Ref<MeshRenderer> renderer_;
  std::shared_ptr<Texture> texture_;
  std::vector<float> density_;
  std::vector<float> sorted_density_;
  float shown_cover_ = -1.0f;
  float built_height_ = 0.0f;
  float built_radius_ = 0.0f;
};

}  // namespace fm
