#pragma once

namespace fm {

class Engine;
class GameContent;

inline constexpr const char* kGameLoadingSceneName = "GameLoading";

/// The loading scene before the menu, with the very first run's about-us introduction.
void RegisterGameLoadingScene(Engine& engine, const GameContent& content);

}  // namespace fm
