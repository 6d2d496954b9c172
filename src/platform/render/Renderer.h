#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderStats.h"

namespace fm {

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
  /// The far clip limit that the quality level sets.
  static float DrawDistance();

  const OverlayDrawList* overlay_ = nullptr;
  mutable RenderStats stats_;
  mutable RenderQueue queue_;
  mutable bool count_pending_ = false;
};

}  // namespace fm
