#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Texture.h"

namespace fm {

/// A perspective view from its object along the object's forward axis, drawn into a part of the
/// window or into a render target texture.
class Camera : public Component {
 public:
  enum class Clear { ColorAndDepth, DepthOnly, Nothing };

  /// Vertical field of view in degrees.
  float field_of_view = 60.0f;
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  /// Part of the target drawn into: x, y, width, height as fractions, origin top left.
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  /// Cameras draw in increasing depth; later ones draw over earlier ones.
  int depth = 0;
  Clear clear = Clear::ColorAndDepth;
  glm::vec4 clear_color{0.45f, 0.62f, 0.85f, 1.0f};
  /// One bit per object layer; objects on layers whose bit is clear are not drawn.
  std::uint32_t culling_mask = 0xffffffffu;
  /// Off for views with no use for smoke or rain (a map); particles cost every view they show in.
  bool draws_particles = true;
  /// Off for views that never see the sky (a map looking down): its dome and clouds would cost
  /// them every triangle for no pixel.
  bool draws_behind_scenery = true;
  /// Made with Texture::RenderTarget; null draws into the window.
  std::shared_ptr<Texture> target;
  /// At quality levels that redraw textures every other frame, the frame of the two (0 or 1) this
  /// camera draws its texture on; cameras sharing a texture share it. Spreads the work evenly.
  /// Where views in strips take turns with the others, the odd frames are shared out instead.
  int texture_frame = 0;
  /// At those levels, draws one horizontal strip of its texture each frame (or each frame of its
  /// turn), the strips in turn, instead of all of it on its frame: the same refresh at an even cost
  /// from frame to frame. For slow views (a map): where strips of two frames meet, a fast one
  /// shows a seam. Cameras sharing a texture set it alike.
  bool draws_in_strips = false;
  /// At quality levels with a texture view distance, this view into a texture draws only that far,
  /// into a haze of the fog's colour, and leaves out the sky and particles: for a small view (a
  /// mirror) whose far end is a few pixels. A view that must reach the ground from high up (a map)
  /// leaves it off.
  bool draws_short_in_haze = false;
  /// Draws the target at the quality level's render scale: a mirror may go coarse on a slow
  /// device, where a map of thin roads would blur.
  bool target_follows_render_scale = false;

  glm::mat4 ViewMatrix() const;
  /// The far plane is the nearer of `far_clip` and `draw_distance`.
  glm::mat4 ProjectionMatrix(float aspect, float draw_distance = 1e30f) const;
  /// The viewport in pixels of a surface of `surface_size`, as x, y from the bottom left, width, height.
  glm::ivec4 PixelRect(const glm::ivec2& surface_size) const;
  bool Draws(int layer) const { return layer >= 0 && layer < 32 && ((culling_mask >> layer) & 1u) != 0; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace fm
