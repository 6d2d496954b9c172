#pragma once

namespace fm {

class GameObject;
struct InterfaceParts;

/// The pause menu's control page "ControlSideSection" under `pause`: the steering side, the
/// steering mode, the controls' opacity and every cockpit operation's keys and pad buttons.
GameObject& BuildControlPage(InterfaceParts& parts, GameObject& pause);

}  // namespace fm
