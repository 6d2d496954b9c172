/*
 * Keeps the time as year, day and seconds into the day; Set carries excess parts upwards, and
 * Advance steps through NextDay at each midnight it passes.
 */
#include "platform/sky/SkyClock.h"

#include <cmath>

#include "platform/core/Log.h"

namespace fm {

namespace {

int NotNegative(int value, int floor, const char* part) {
  if (value >= floor) return value;
  Log::Warning("sky: clock ", part, " ", value, " is out of range; using ", floor);
  return floor;
}

}  // namespace

void SkyClock::Set(int year, int day, int hour, int minute, int second) {
  year = NotNegative(year, 1, "year");
  day = NotNegative(day, 1, "day");
  hour = NotNegative(hour, 0, "hour");
  minute = NotNegative(minute, 0, "minute");
  second = NotNegative(second, 0, "second");

  const std::int64_t in_day = static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
  // Day 365 at hour 25 is 90000 seconds: 364 + 1 = 365 whole days, so day 1 of the next year at
  // 01:00.
  const std::int64_t day_count = static_cast<std::int64_t>(day - 1) + in_day / 86400;
  year_ = year + static_cast<int>(day_count / kDaysPerYear);
  day_ = static_cast<int>(day_count % kDaysPerYear) + 1;
  seconds_ = static_cast<double>(in_day % 86400);
  elapsed_days_ = 0;
}

void SkyClock::Advance(double seconds) {
  // NaN fails the first test; infinity must be refused too, as the loop below would never end.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
  seconds_ += seconds;
  while (seconds_ >= kSecondsPerDay) {
    seconds_ -= kSecondsPerDay;
    NextDay();
  }
}

void SkyClock::NextDay() {
  ++elapsed_days_;
  if (++day_ > kDaysPerYear) {
    day_ = 1;
    ++year_;
  }
}

}  // namespace fm
