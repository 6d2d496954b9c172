#pragma once

namespace fm {

class Engine;
class GameContent;

/// Places the run's services that a scene opened straight from the command line finds missing:
/// the consent scene places them on a real start, and they survive every later load.
void PlaceMissingServices(Engine& engine, const GameContent& content);
/// A camera that draws nothing but clears the window behind a scene made only of panels.
void ClearingCamera(Engine& engine);

}  // namespace fm
