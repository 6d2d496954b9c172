/*
 * Creates the one shared scene on first use, for the process's lifetime.
 */
#include "platform/render/RenderScene.h"

namespace fm {

RenderScene& RenderScene::Get() {
  static RenderScene scene;
  return scene;
}

}  // namespace fm
