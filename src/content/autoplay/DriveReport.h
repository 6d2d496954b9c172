#pragma once

#include <cstdint>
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
  std::int64_t fuel_cost = 0;
  double game_seconds = 0.0;
  /// "completed", "game_over", or "timeout:<stage>" / "failed:<stage>" naming where it stuck.
  std::string outcome;

  std::string ToJson() const;
  /// What the save should hold after the drive: the cash before, less the fuel, plus the pay,
  /// held within the save's range as the game holds it (exact in 64 bits before that).
  std::int64_t ExpectedCashAfter() const;
  /// A completed drive whose save holds exactly that.
  bool PaidInFull() const { return outcome == "completed" && cash_after == ExpectedCashAfter(); }
};

}  // namespace fm
