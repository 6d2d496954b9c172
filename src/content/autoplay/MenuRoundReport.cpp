/*
 * Writes one round as a single line of JSON, the drive's fields first.
 */
#include "content/autoplay/MenuRoundReport.h"

#include "content/autoplay/DriveReportJson.h"

namespace fm {

std::string MenuRoundReport::ToJson() const {
  nlohmann::ordered_json line = DriveReportFields(drive);
  // ordered_json keeps insertion order, so without this erase the outcome would stay among the
  // drive's fields instead of closing the line.
  line.erase("outcome");
  line["round"] = round;
  line["intro"] = intro;
  line["vehicle"] = vehicle;
  line["vehicle_name"] = vehicle_name;
  line["bought"] = bought;
  line["spent"] = spent;
  line["unlocked"] = unlocked;
  line["menu_cash"] = menu_cash ? nlohmann::ordered_json(*menu_cash) : nlohmann::ordered_json(nullptr);
  line["outcome"] = drive.outcome;
  return line.dump();
}

}  // namespace fm
