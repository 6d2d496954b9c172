/*
 * Builds the advert canvases on first request and hands out the layers. Both getters go through
 * EnsureBuilt, which reuses a complete set or builds a new one.
 */
#include "platform/ads/AdOverlayHost.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

namespace fm {

namespace {

GameObject& MakeLayer(GameObject& root, const char* name, int sort_order) {
  GameObject& layer = root.CreateChild(name);
  auto& canvas = layer.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortOrder(sort_order);
  return layer;
}

}  // namespace

AdOverlayHost::~AdOverlayHost() {
  // Goes through the root's own engine, so nothing happens when the root is already gone.
  if (GameObject* root = root_.Get()) root->GetEngine().Destroy(*root);
}

GameObject* AdOverlayHost::FullScreenLayer() { return EnsureBuilt() ? full_screen_.Get() : nullptr; }

GameObject* AdOverlayHost::BannerLayer() { return EnsureBuilt() ? banners_.Get() : nullptr; }

bool AdOverlayHost::EnsureBuilt() {
  // All three must be alive; losing just one layer rebuilds the whole set.
  if (root_ && full_screen_ && banners_) return true;
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) {
    Log::Warning("ads: no engine running to draw adverts in");
    return false;
  }
  // Removed at once, so a leftover root and its surviving layer never stand beside the new ones.
  if (GameObject* stale = root_.Get()) engine->DestroyImmediate(*stale);
  GameObject& root = engine->CreateObject("SimulatedAds");
  root.MarkSurviveSceneLoads();
  banners_ = MakeLayer(root, "AdBannerLayer", kBannerSortOrder);
  full_screen_ = MakeLayer(root, "AdFullScreenLayer", kFullScreenSortOrder);
  root_ = root;
  return true;
}

}  // namespace fm
