#pragma once

namespace fm {

class Engine;
class GameContent;

inline constexpr const char* kGamePlaySceneName = "GamePlay";

/// The menu between drives: its screens over the farmyard showroom.
void RegisterGamePlayScene(Engine& engine, const GameContent& content);

}  // namespace fm
