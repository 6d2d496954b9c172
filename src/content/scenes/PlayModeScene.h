#pragma once

namespace fm {

class Engine;
class GameContent;

/// The drive's world: the country with its locations and road triggers, the chosen trailer at the
/// start location's trailer point, the chosen vehicle at its start point, the chase camera, the
/// sky at noon in clear weather and a driving read-out. Which start, trailer and vehicle come
/// from the cross-scene state and the game data file.
inline constexpr const char* kPlayModeSceneName = "PlayMode";

void RegisterPlayModeScene(Engine& engine, const GameContent& content);

}  // namespace fm
