#pragma once

namespace fm {

class Engine;
class GameContent;

/// The drive's scene: the country's locations and road triggers, the chase camera, the sky, the
/// canvas with the mini map, the drive controller and the vehicle handler, and a driving
/// read-out. The drive controller's set-up then makes the environment, the chosen trailer at the
/// start location's trailer point and the chosen vehicle at its start point; which start, trailer
/// and vehicle come from the cross-scene state and the game data file.
inline constexpr const char* kPlayModeSceneName = "PlayMode";

void RegisterPlayModeScene(Engine& engine, const GameContent& content);

}  // namespace fm
