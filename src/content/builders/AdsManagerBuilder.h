#pragma once

#include "content/GameContent.h"

namespace fm {

class AdsManager;
class Engine;

/// The ads manager as the first scene places it: unit identifiers, banner slots, the privacy
/// link and its three pop-ups on an interface layer that survives scene loads.
AdsManager& BuildAdsManager(Engine& engine, const GameContent::AdsSettings& settings);

}  // namespace fm
