#pragma once

namespace fm {

class GameObject;
class GamePlaySettings;

/// The settings screen's content under `screen`: the six tab buttons, each tab, and the
/// settings component they call, which it returns.
GamePlaySettings& BuildSettingsPanel(GameObject& screen);

}  // namespace fm
