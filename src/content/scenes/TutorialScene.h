#pragma once

#include "game/tutorial/TruckTutorial.h"

namespace fm {

class Engine;
class GameContent;

/// The driving tutorial's scene: the practice yard, the player's tractor (the one chosen in the
/// garage), the chase camera, the sky, the driving interface with the mini map, the instruction
/// cards from the content and the tutorial's controller. Its closing button loads "GamePlay".
inline constexpr const char* kTutorialSceneName = TruckTutorial::kSceneName;

void RegisterTutorialScene(Engine& engine, const GameContent& content);

}  // namespace fm
