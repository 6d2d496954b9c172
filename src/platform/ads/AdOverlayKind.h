#pragma once

namespace fm {

/// Which full-screen advert is on the screen.
enum class AdOverlayKind { None, Interstitial, Rewarded };

}  // namespace fm
