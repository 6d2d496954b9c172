#include "content/autoplay/DriveReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/data/GameController.h"

namespace fm {

std::string DriveReport::ToJson() const {
  nlohmann::ordered_json line;
  line["start"] = start;
  line["destination"] = destination;
  line["job"] = job;
  line["base_reward"] = base_reward;
  line["bonus"] = bonus;
  line["deductions"] = deductions;
  line["pay"] = pay;
  line["cash_before"] = cash_before;
  line["cash_after"] = cash_after;
  // Hundredths of a litre and hundredths of a second are all a reader can use.
  line["fuel_used"] = std::round(static_cast<double>(fuel_used) * 100.0) / 100.0;
  line["fuel_cost"] = fuel_cost;
  line["game_seconds"] = std::round(game_seconds * 100.0) / 100.0;
  line["outcome"] = outcome;
  return line.dump();
}

std::int64_t DriveReport::ExpectedCashAfter() const {
  return GameController::CashInRange(std::int64_t{cash_before} - fuel_cost + pay);
}

}  // namespace fm
