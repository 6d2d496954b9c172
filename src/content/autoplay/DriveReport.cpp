/*
 * Turns a drive's results into one JSON line and works out the cash the save should hold, which
 * PaidInFull compares with cash_after.
 */
#include "content/autoplay/DriveReport.h"

#include <cmath>

#include "content/autoplay/DriveReportJson.h"
#include "game/data/GameController.h"

namespace fm {

nlohmann::ordered_json DriveReportFields(const DriveReport& r) {
  nlohmann::ordered_json line;
  line["start"] = r.start;
  line["destination"] = r.destination;
  line["job"] = r.job;
  line["base_reward"] = r.base_reward;
  line["bonus"] = r.bonus;
  line["deductions"] = r.deductions;
  line["pay"] = r.pay;
  line["cash_before"] = r.cash_before;
  line["cash_after"] = r.cash_after;
  // Hundredths of a litre and hundredths of a second are all a reader can use.
  line["fuel_used"] = std::round(static_cast<double>(r.fuel_used) * 100.0) / 100.0;
  line["fuel_cost"] = r.fuel_cost;
  line["game_seconds"] = std::round(r.game_seconds * 100.0) / 100.0;
  line["outcome"] = r.outcome;
  return line;
}

std::string DriveReport::ToJson() const { return DriveReportFields(*this).dump(); }

std::int64_t DriveReport::ExpectedCashAfter() const {
  // Widened before the sum so that it cannot overflow an int, and only the result is brought into
  // range. With 500 before, 120 of fuel and 300 pay, the sum is 680.
  return GameController::CashInRange(std::int64_t{cash_before} - fuel_cost + pay);
}

}  // namespace fm
