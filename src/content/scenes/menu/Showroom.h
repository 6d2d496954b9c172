#pragma once

namespace fm {

class Engine;
class GameContent;
class GamePlayUIController;

/// The menu's 3D scene: a farmyard under the sky with every tractor and trailer on show (one at
/// a time), the menu's cameras and the intro's objects, all under `MainEnvirnment`.
void BuildShowroom(Engine& engine, const GameContent& content, GamePlayUIController& menu);

}  // namespace fm
