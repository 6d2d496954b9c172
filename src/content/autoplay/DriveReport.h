#pragma once

#include <string>

namespace fm {

/// What one scripted drive did, for the one JSON line the program prints.
struct DriveReport {
  std::string start;
  std::string destination;
  std::string job;
  int base_reward = 0;
  int bonus = 0;
  int deductions = 0;
  int pay = 0;
  int cash_before = 0;
  int cash_after = 0;
  float fuel_used = 0.0f;
  /// Cash spent on fuel during the drive (an empty tank refilled at the pop-up).
  int fuel_cost = 0;
  double game_seconds = 0.0;
  /// "completed", "game_over", or "timeout:<stage>" / "failed:<stage>" naming where it stuck.
  std::string outcome;

  std::string ToJson() const;
};

}  // namespace fm
