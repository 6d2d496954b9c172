#pragma once

namespace fm {

struct MenuParts;

/// The menu's time-of-day and weather choice and its eagle companion: the choice pop-up with a
/// button on the main screen, the eagle pop-up (locked by videos, then on and off) with its own
/// button, an eagle circling over the showroom, and the clouds moved by the clock.
void BuildMenuEnvironment(MenuParts& parts);

}  // namespace fm
