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

/// The sky behind the clouds: a coarse half sphere round the camera, just inside the far clip.
/// It is cut into pieces whose bounds keep clear of the eye, so the renderer, drawing the nearest
/// first, draws it after the scenery and only the pixels where sky shows get shaded.
///
/// Shaded per pixel, a tiny texture holds the gradient from the zenith down to the horizon and
/// the glow under the sun. Shaded per vertex, where a texture fetch is most of a sky pixel's cost,
/// it has no texture: the vertices' normals are set so the sun's own per-vertex light runs from
/// nothing at the horizon to full overhead, and the colour and emissive turn that light into the
/// horizon's colour below and the zenith's above (the glow under the sun is left out).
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
  /// The scene's light as the mesh shaders use it: the way the sun's light travels, its colour
  /// times intensity, and the ambient light.
  struct Lighting {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 sun{0.0f};
    glm::vec3 ambient{1.0f};
  };
  /// Centres the dome on `camera` at `radius`, textured or plain (see above). The mesh shaders
  /// light everything, so the dome's normals and material work against `lighting` to show the
  /// sky's own colours. Rebuilt only when the radius, the way of drawing or the light change
  /// noticeably.
  void Place(const glm::vec3& camera, float radius, const SkyLook& look, const Lighting& lighting, bool plain);
  void SetEnabled(bool enabled);

  const std::vector<Ref<MeshRenderer>>& Renderers() const { return renderers_; }
  const std::shared_ptr<Texture>& GradientTexture() const { return texture_; }

 private:
  void Rebuild(float radius, const glm::vec3& light, bool plain);

  std::vector<Ref<MeshRenderer>> renderers_;
  std::shared_ptr<Texture> texture_;
  glm::vec3 painted_[4]{};
  bool painted_once_ = false;
  float built_radius_ = 0.0f;
  glm::vec3 built_light_{0.0f, -1.0f, 0.0f};
  bool built_plain_ = false;
};

}  // namespace fm
