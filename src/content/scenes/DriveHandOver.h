#pragma once

namespace fm {

class GameContent;

/// What the menu hands a drive before loading it: the chosen tractor's tank and top speed, a
/// full tank the first time that tractor drives, and a start and destination when none is set.
void HandOverToTheDrive(const GameContent& content);

}  // namespace fm
