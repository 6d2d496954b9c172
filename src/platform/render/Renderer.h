#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/render/OverlayBatches.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderStats.h"

namespace fm {

class Camera;
class QualitySettings;
class RenderScene;

/// Draws the RenderScene (cameras, meshes, sun, fog, particles) and then the overlay, once per
/// frame in Render(). The window backend draws with the GPU; the null backend only counts.
class Renderer : public EngineModule {
 public:
  /// Pixels of the surface the window's cameras draw into.
  virtual glm::ivec2 FrameSize() const = 0;
  /// The interface's quads, drawn after the 3D view; not owned, may be null.
  void SetOverlay(const OverlayDrawList* overlay) { overlay_ = overlay; }
  const RenderStats& LastFrame() const {
    if (count_pending_) CountFrame();
    return stats_;
  }

  /// Saves the next rendered frame (as it will be shown) to a PNG file at its end.
  virtual void RequestScreenshot(std::string path) = 0;
  /// Saves what was last drawn now; false (and a log line) when there is nothing to save.
  virtual bool SaveScreenshot(const std::string& path) = 0;

 protected:
  /// Counts what a frame of the current scene draws, as both backends report it.
  void CountFrame() const;
  /// One more frame, counted when LastFrame() is next read.
  void CountFrameLater() {
    ++stats_.frames;
    count_pending_ = true;
  }
  // The choices of what a frame draws that both backends make alike, so that their counts match.
  /// Whether the sun's shadows are drawn: per-vertex shading draws none.
  static bool DrawsShadows(const RenderScene& scene);
  /// The size the window's cameras draw at: the window's scaled by the render scale.
  static glm::ivec2 ViewSize(glm::ivec2 window, const QualitySettings& quality);
  /// Whether views in strips (a map) and the other views into textures (mirrors) take turns this
  /// frame: where the level asks for it and such another view is showing.
  static bool ViewsTakeTurns(const RenderScene& scene);
  /// Whether `camera` draws in frame number `frame`: views into textures may take turns.
  static bool DrawsInFrame(const Camera& camera, std::uint64_t frame, const RenderScene& scene);
  /// Whether `camera` draws short, into a haze, at this level (see Camera::draws_short_in_haze).
  static bool DrawsShortInHaze(const Camera& camera, const QualitySettings& quality);
  /// How far `camera` draws at this level, before its own far clip: the draw distance, or the
  /// texture view distance for a view into a texture that draws short.
  static float ViewDistance(const Camera& camera, const QualitySettings& quality);
  /// The part of a camera's pixel rectangle `rect` drawn in frame `frame` (all of it, or this
  /// frame's strip), and the camera's view and projection narrowed to that part.
  struct ViewPart {
    glm::ivec4 rect;
    glm::mat4 view_projection;
  };
  static ViewPart PartInFrame(const Camera& camera, const glm::ivec4& rect, std::uint64_t frame,
                              const RenderScene& scene);
  /// What of `renderer` a view of `camera` through `view_projection` draws at this level (empty:
  /// nothing), counted into the frame's stats.
  const std::vector<IndexRange>& DrawnRanges(const Camera& camera, const MeshRenderer& renderer,
                                             const glm::mat4& view_projection, const glm::vec3& eye,
                                             const QualitySettings& quality) const;
  /// Sizes the target of a camera about to draw, when it follows the render scale.
  static void ScaleTarget(Camera& camera, const QualitySettings& quality);

  const OverlayDrawList* overlay_ = nullptr;
  mutable RenderStats stats_;
  mutable RenderQueue queue_;
  mutable OverlayBatches overlay_batches_;  // the null backend's count of overlay draws
  mutable bool count_pending_ = false;
};

}  // namespace fm
