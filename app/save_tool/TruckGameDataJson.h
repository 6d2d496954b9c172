#pragma once

#include <string>

#include "game/data/TruckGameData.h"

namespace fm {

/// JSON text of a game data record, for people and scripts reading saves.
class TruckGameDataJson {
 public:
  /// One line, members in stored order, no trailing newline.
  static std::string Line(const TruckGameData& data);
};

}  // namespace fm
