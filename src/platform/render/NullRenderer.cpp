#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"

namespace fm {

void NullRenderer::RequestScreenshot(std::string path) { SaveScreenshot(path); }

bool NullRenderer::SaveScreenshot(const std::string& path) {
  Log::Warning("screenshot ", path, " not saved: the headless renderer draws no pixels (run in a window or under Xvfb)");
  return false;
}

}  // namespace fm
