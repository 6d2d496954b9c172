/*
 * Names the seasons and sorts days into them by half-open ranges.
 */
#include "platform/sky/Season.h"

namespace fm {

std::string_view SeasonName(Season season) {
  switch (season) {
    case Season::Spring: return "Spring";
    case Season::Summer: return "Summer";
    case Season::Autumn: return "Autumn";
    case Season::Winter: return "Winter";
  }
  return "Summer";
}

Season SeasonOfDay(int day_of_year) {
  if (day_of_year >= 60 && day_of_year < 152) return Season::Spring;
  if (day_of_year >= 152 && day_of_year < 244) return Season::Summer;
  if (day_of_year >= 244 && day_of_year < 335) return Season::Autumn;
  // Winter spans the new year, so it takes what the ranges leave: 335 onwards and anything below
  // 60.
  return Season::Winter;
}

}  // namespace fm
