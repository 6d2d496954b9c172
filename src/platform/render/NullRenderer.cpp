#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"

namespace fm {

void NullRenderer::Render() {
  CountFrameLater();
  // Targets are sized as the window renderer sizes them, whether or not the frame is counted.
  const RenderScene& scene = RenderScene::Get();
  for (Camera* camera : scene.Cameras()) {
    if (DrawsInFrame(*camera, stats_.frames, scene)) ScaleTarget(*camera, scene.quality);
  }
}

void NullRenderer::RequestScreenshot(std::string path) { SaveScreenshot(path); }

bool NullRenderer::SaveScreenshot(const std::string& path) {
  Log::Warning("screenshot ", path, " not saved: the headless renderer draws no pixels (run in a window or under Xvfb)");
  return false;
}

}  // namespace fm
