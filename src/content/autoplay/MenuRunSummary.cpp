#include "content/autoplay/MenuRunSummary.h"

#include <nlohmann/json.hpp>

#include "game/data/GameController.h"

namespace fm {

MenuRunSummary MenuRunSummary::Of(const std::vector<MenuRoundReport>& rounds, int jobs_asked, std::int64_t saved_cash) {
  MenuRunSummary summary;
  summary.jobs_asked = jobs_asked;
  summary.saved_cash = saved_cash;
  if (!rounds.empty()) summary.cash_before = std::int64_t{rounds.front().drive.cash_before} + rounds.front().spent;
  // Carried from the run's first cash rather than taken from each line, so cash that came or went
  // between jobs shows up at the end even when every line agrees with itself.
  std::int64_t cash = summary.cash_before;
  for (const MenuRoundReport& round : rounds) {
    if (!round.Good()) {
      if (summary.outcome.empty()) summary.outcome = round.drive.outcome.empty() ? "failed" : round.drive.outcome;
      continue;
    }
    ++summary.jobs_completed;
    cash = GameController::CashInRange(cash - round.spent - round.drive.fuel_cost + round.drive.pay);
  }
  summary.cash_after = rounds.empty() ? saved_cash : rounds.back().drive.cash_after;
  if (summary.outcome.empty()) {
    if (summary.jobs_completed < jobs_asked) {
      summary.outcome = "stopped";
    } else if (cash != summary.cash_after || saved_cash != summary.cash_after) {
      summary.outcome = "cash_mismatch";
    } else {
      summary.outcome = "completed";
    }
  }
  return summary;
}

std::string MenuRunSummary::ToJson() const {
  nlohmann::ordered_json line;
  line["summary"] = true;
  line["jobs"] = jobs_asked;
  line["completed"] = jobs_completed;
  line["cash_before"] = cash_before;
  line["cash_after"] = cash_after;
  line["saved_cash"] = saved_cash;
  line["tractors_owned"] = tractors_owned;
  line["privacy"] = privacy;
  line["outcome"] = outcome;
  return line.dump();
}

}  // namespace fm
