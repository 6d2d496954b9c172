#pragma once

#include <cstdint>

namespace fm {

/// The sky's calendar time: a year, a day of that year (1..365) and the time into the day.
class SkyClock {
 public:
  static constexpr int kDaysPerYear = 365;
  static constexpr double kSecondsPerDay = 86400.0;

  /// Parts past their range carry over: hour 24 is hour 0 of the next day, day 366 is day 1 of
  /// the next year. Negative parts are logged and taken as 0 (day and year as 1). Resets the
  /// count of elapsed days.
  void Set(int year, int day, int hour, int minute, int second);
  /// Runs the clock on by `seconds` of sky time; negative values are ignored.
  void Advance(double seconds);

  int Year() const { return year_; }
  int Day() const { return day_; }
  /// 0 <= hour < 24, with minutes and seconds as the fraction.
  float Hour() const { return static_cast<float>(seconds_ / 3600.0); }
  /// Midnights the clock has run past since it was last set.
  int ElapsedDays() const { return elapsed_days_; }

 private:
  void NextDay();

  int year_ = 2021;
  int day_ = 172;
  double seconds_ = 12.0 * 3600.0;
  int elapsed_days_ = 0;
};

}  // namespace fm
