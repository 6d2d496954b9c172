#pragma once

#include <string_view>

namespace fm {

enum class Season { Spring, Summer, Autumn, Winter };

/// "Spring", "Summer", "Autumn" or "Winter".
std::string_view SeasonName(Season season);

/// The season of a day of the year (1..365) on the northern calendar: spring from day 60
/// (1 March), summer from 152, autumn from 244, winter from 335 to the end of February.
Season SeasonOfDay(int day_of_year);

}  // namespace fm
