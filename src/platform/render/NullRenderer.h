#pragma once

#include "platform/render/Renderer.h"

namespace fm {

/// The renderer of headless runs: the scene is kept and counted exactly as the window renderer
/// would draw it, but no GPU or window is touched. The count is made when it is asked for, not
/// every frame: culling the whole country each frame was most of a headless drive's time.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(glm::ivec2 frame_size = {1280, 720}) : frame_size_(frame_size) {}

  glm::ivec2 FrameSize() const override { return frame_size_; }
  void SetFrameSize(glm::ivec2 size) { frame_size_ = size; }
  void Render() override;
  /// Headless frames have no pixels: logged and refused.
  void RequestScreenshot(std::string path) override;
  bool SaveScreenshot(const std::string& path) override;

 private:
  glm::ivec2 frame_size_;
};

}  // namespace fm
