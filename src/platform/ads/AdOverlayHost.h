#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fm {

/// The two canvases the simulated adverts draw on, above everything the game draws: banners,
/// and over them the full-screen adverts. They live in the current engine, survive scene loads,
/// and are built again when an engine change or a stray destroy took them away.
class AdOverlayHost {
 public:
  static constexpr int kBannerSortOrder = 32000;
  static constexpr int kFullScreenSortOrder = 32100;

  AdOverlayHost() = default;
  ~AdOverlayHost();
  AdOverlayHost(const AdOverlayHost&) = delete;
  AdOverlayHost& operator=(const AdOverlayHost&) = delete;

  /// The canvas object of full-screen adverts; null with no engine running.
  GameObject* FullScreenLayer();
  GameObject* BannerLayer();
  /// True while the canvases built last are still there.
  bool IsBuilt() const { return static_cast<bool>(root_); }

 private:
  bool EnsureBuilt();

  Ref<GameObject> root_;
  Ref<GameObject> full_screen_;
  Ref<GameObject> banners_;
};

}  // namespace fm
