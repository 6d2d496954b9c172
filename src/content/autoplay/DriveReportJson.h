#pragma once

#include <nlohmann/json.hpp>

#include "content/autoplay/DriveReport.h"

namespace fm {

/// A drive's fields in the order its JSON line prints them, the outcome last; a longer report
/// adds its own before the outcome.
nlohmann::ordered_json DriveReportFields(const DriveReport& report);

}  // namespace fm
