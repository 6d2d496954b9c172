#pragma once

namespace fm {

class Engine;
class GameContent;

/// Places the run's services that a scene opened straight from the command line finds missing:
/// the consent scene places them on a real start, and they survive every later load.
void PlaceMissingServices(Engine& engine, const GameContent& content);

}  // namespace fm
