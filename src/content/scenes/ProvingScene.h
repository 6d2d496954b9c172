#pragma once

namespace fm {

class Engine;
class GameContent;

inline constexpr const char* kProvingSceneName = "Proving";

/// The test field: the first tractor and trailer of the content, loads on the trailer, a ramp,
/// bumps and a wall. Drive with the keyboard or a pad; reverse onto the hitch to couple.
void RegisterProvingScene(Engine& engine, const GameContent& content);

}  // namespace fm
