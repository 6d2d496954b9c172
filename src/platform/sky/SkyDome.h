#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace fm {

class GameObject;
struct SkyLook;

/// The sky behind the clouds: a coarse half sphere round the camera, just inside the far clip,
/// whose tiny texture holds the gradient from the zenith down to the horizon and the glow under
/// the sun. It is cut into pieces whose bounds keep clear of the eye, so the renderer, drawing the
/// nearest first, draws it after the scenery and only the pixels where sky shows get shaded.
class SkyDome {
 public:
  static constexpr int kTextureWidth = 32;
  static constexpr int kTextureHeight = 16;
  /// The texture's rows run from straight up down to this far below the horizon, so sky rather
  /// than a gap shows beyond a dip in the ground.
  static constexpr float kLowestElevation = -15.0f;

  /// Puts the pieces' renderers under `object`.
  void Build(GameObject& object);
  bool IsBuilt() const { return !renderers_.empty(); }

  /// The colour the dome shows towards `direction` (a unit vector) under `look`.
  static glm::vec3 ColourTowards(const SkyLook& look, const glm::vec3& direction);
  /// Repaints the texture when the look's sky has changed noticeably since the last paint.
  void Paint(const SkyLook& look);
  /// Centres the dome on `camera` at `radius` (rebuilt only when the radius changes noticeably).
  /// The mesh shaders light everything: the dome's normals face away from the light travelling
  /// along `light_direction` and its colour undoes `ambient`, so it shows its texture as painted.
  void Place(const glm::vec3& camera, float radius, const glm::vec3& light_direction, const glm::vec3& ambient);
  void SetEnabled(bool enabled);

  const std::vector<Ref<MeshRenderer>>& Renderers() const { return renderers_; }
  const std::shared_ptr<Texture>& GradientTexture() const { return texture_; }

 private:
  void Rebuild(float radius, const glm::vec3& normal);

  std::vector<Ref<MeshRenderer>> renderers_;
  std::shared_ptr<Texture> texture_;
  glm::vec3 painted_[4]{};
  bool painted_once_ = false;
  float built_radius_ = 0.0f;
  glm::vec3 built_normal_{0.0f, -1.0f, 0.0f};
};

}  // namespace fm
