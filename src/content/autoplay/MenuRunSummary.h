#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/autoplay/MenuRoundReport.h"

namespace fm {

/// The last line of a run through the menu: what its jobs add up to, checked against the save.
struct MenuRunSummary {
  int jobs_asked = 0;
  int jobs_completed = 0;
  /// The cash before the first purchase of the run, and after its last job.
  std::int64_t cash_before = 0;
  std::int64_t cash_after = 0;
  /// What the save holds at the end.
  std::int64_t saved_cash = 0;
  int tractors_owned = 0;
  /// "accepted" when this run accepted the privacy terms, "earlier" when a past run had, "none"
  /// when the run never went through the consent scene.
  std::string privacy = "none";
  /// "completed", the first failed round's outcome, or "cash_mismatch".
  std::string outcome;

  /// Sums `rounds`: each round's purchases and its drive's fuel and pay, from the first round's
  /// cash. `saved_cash` and `tractors_owned` are read from the save by the caller.
  static MenuRunSummary Of(const std::vector<MenuRoundReport>& rounds, int jobs_asked, std::int64_t saved_cash);
  bool Good() const { return outcome == "completed"; }
  std::string ToJson() const;
};

}  // namespace fm
