#pragma once

namespace fm {

class Engine;
class GameContent;
class GamePlayUIController;

/// The menu's 3D scene: a farmyard under the sky with every tractor and trailer on show (one at
/// a time), the menu's cameras and the intro's objects, all under `MainEnvirnment`.
void BuildShowroom(Engine& engine, const GameContent& content, GamePlayUIController& menu);
/// The intro's timeline over the showroom's cameras and the fade; calls the menu at its end.
void BuildIntro(GamePlayUIController& menu);

}  // namespace fm
