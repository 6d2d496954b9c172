#pragma once

#include <string>

#include <glm/glm.hpp>

#include "game/ads/crosspromo/CPBannerAd.h"

namespace fm {

class CPInterstitialAd;
class GameObject;

/// A cross-promotion placement on `screen`: a holder with the placement and its button, which
/// stays hidden until a picture is in it.
CPBannerAd& BuildPromotionPlacement(GameObject& screen, const std::string& name, CPBannerAd::BannerAdType type,
                                    glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
/// The full-screen promotion filling `canvas`: backdrop, picture, close control and countdown.
CPInterstitialAd& BuildPromotionInterstitial(GameObject& canvas);

}  // namespace fm
