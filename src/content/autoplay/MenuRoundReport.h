#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/autoplay/DriveReport.h"

namespace fm {

/// One round through the menu and a drive, for the one JSON line the program prints per job:
/// the drive's report and what the menu saw around it.
struct MenuRoundReport {
  /// The round's number, from 1.
  int round = 0;
  /// How the menu opened: "first" (the first-ever intro, watched to its end), "skipped" (the
  /// intro skipped), "watched" (the intro ended before its skip button showed) or "none" (back
  /// from a drive).
  std::string intro;
  /// The vehicle driven (index and name), -1 when the garage was never read.
  int vehicle = -1;
  std::string vehicle_name;
  /// Vehicles bought in the garage before the drive, and what they cost in all.
  std::vector<int> bought;
  int spent = 0;
  /// Trailers and locations opened by a video on the way.
  std::vector<std::string> unlocked;
  /// The cash the main screen showed after coming home; unset when it was never reached.
  std::optional<int> menu_cash;
  DriveReport drive;

  /// A completed drive, paid in full, whose pay the menu then showed.
  bool Good() const { return drive.PaidInFull() && menu_cash && *menu_cash == drive.cash_after; }
  /// The drive's fields, then the menu's, with the outcome last.
  std::string ToJson() const;
};

}  // namespace fm
