/*
 * Checks the calendar clock by itself, then the sky system that drives it from game time, and last
 * the table of seasons. The clock tests set a date, advance it and look at the carried year, day
 * and hour. The fixture tests choose a progression, set the clock, run the engine for some seconds
 * and read the hour, elapsed days or season.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sky/SkyClock.h"
#include "support/LogCapture.h"
#include "SkyFixture.h"

namespace fm {
namespace {

TEST(SkyClock, SetCarriesPartsPastTheirRangeIntoTheNextDayAndYear) {
  struct Case {
    int year, day, hour, minute, second;
    int want_year, want_day;
    float want_hour;
  };
  // Overflow carries upwards part by part: 10:90 becomes 11:30, or 11.5, and 23:59:60 becomes hour
  // 0 of the next day. 2021 has 365 days, so day 366 is day 1 of 2022.
  const Case cases[] = {
      {2021, 1, 12, 0, 0, 2021, 1, 12.0f},
      {2021, 1, 17, 45, 0, 2021, 1, 17.75f},
      {2021, 1, 24, 0, 0, 2021, 2, 0.0f},      // hour 24 is midnight of the next day
      {2021, 365, 24, 0, 0, 2022, 1, 0.0f},    // ... which may be the next year
      {2021, 1, 10, 90, 0, 2021, 1, 11.5f},
      {2021, 1, 23, 59, 60, 2021, 2, 0.0f},
      {2021, 366, 6, 0, 0, 2022, 1, 6.0f},
  };
  for (const Case& c : cases) {
    SkyClock clock;
    clock.Set(c.year, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(clock.Year(), c.want_year) << c.day << " " << c.hour << ":" << c.minute;
    EXPECT_EQ(clock.Day(), c.want_day) << c.day << " " << c.hour << ":" << c.minute;
    EXPECT_NEAR(clock.Hour(), c.want_hour, 1e-4f) << c.day << " " << c.hour << ":" << c.minute;
    // Elapsed days count from the time set, so a midnight crossed by the carrying itself does not
    // count.
    EXPECT_EQ(clock.ElapsedDays(), 0);
  }
}

TEST(SkyClock, NegativePartsAreLoggedAndTakenAsZero) {
  LogCapture log;
  SkyClock clock;
  // The valid 30 minutes survive beside the bad parts, giving hour 0.5, and the day ends at 1
  // because days count from one.
  clock.Set(2021, -3, -5, 30, 0);
  EXPECT_EQ(clock.Day(), 1);
  EXPECT_NEAR(clock.Hour(), 0.5f, 1e-4f);
  EXPECT_TRUE(log.Contains("hour -5"));
  EXPECT_TRUE(log.Contains("day -3"));
}

TEST(SkyClock, AdvanceCountsMidnightsAndIgnoresBadSteps) {
  SkyClock clock;
  clock.Set(2021, 365, 23, 0, 0);
  // Two hours from 23:00 on day 365 cross one midnight and the year's end, arriving at 01:00 on
  // day 1.
  clock.Advance(2 * 3600.0);
  EXPECT_EQ(clock.Year(), 2022);
  EXPECT_EQ(clock.Day(), 1);
  EXPECT_NEAR(clock.Hour(), 1.0f, 1e-4f);
  EXPECT_EQ(clock.ElapsedDays(), 1);
  // Three whole days leave the hour alone and add three midnights to the one already counted,
  // making 4.
  clock.Advance(3 * 86400.0);
  EXPECT_EQ(clock.ElapsedDays(), 4);
  EXPECT_EQ(clock.Day(), 4);

  // A negative, NaN or infinite step must change nothing; a single NaN let in would spoil every
  // later hour.
  for (double bad : {-100.0, std::nan(""), std::numeric_limits<double>::infinity()}) clock.Advance(bad);
  EXPECT_NEAR(clock.Hour(), 1.0f, 1e-4f);
  EXPECT_EQ(clock.ElapsedDays(), 4);
}

using SkyProgression = SkyFixture;

TEST_F(SkyProgression, NoneStandsStillWhileGameTimeRuns) {
  sky.time_progression = SkySystem::TimeProgression::None;
  sky.SetClock(2021, 1, 17, 45, 0);
  RunSeconds(30.0);
  EXPECT_NEAR(sky.HourOfDay(), 17.75f, 1e-5f);
  EXPECT_EQ(sky.ElapsedGameDays(), 0);
}

TEST_F(SkyProgression, RealtimeRunsTheClockAtGameSpeed) {
  sky.time_progression = SkySystem::TimeProgression::Realtime;
  sky.SetClock(2021, 1, 8, 0, 0);
  RunSeconds(60.0);
  // Sixty seconds of game time are one minute on the clock, a sixtieth of an hour.
  EXPECT_NEAR(sky.HourOfDay(), 8.0f + 1.0f / 60.0f, 1e-4f);
}

TEST_F(SkyProgression, CustomDayLengthRunsPastMidnightAndStopsAtTimeScaleZero) {
  sky.time_progression = SkySystem::TimeProgression::Custom;
  sky.day_length_seconds = 240.0f;  // ten game seconds an hour
  sky.SetClock(2021, 1, 22, 0, 0);
  // At ten seconds an hour this is one hour, from 22:00 to 23:00. The 20 seconds further down are
  // two more, past midnight to 01:00 on day 2.
  RunSeconds(10.0);
  EXPECT_NEAR(sky.HourOfDay(), 23.0f, 0.01f);
  EXPECT_EQ(sky.InternalHour(), sky.HourOfDay());

  engine->GetTime().SetScale(0.0f);
  RunSeconds(10.0);
  EXPECT_NEAR(sky.HourOfDay(), 23.0f, 0.01f);

  engine->GetTime().SetScale(1.0f);
  RunSeconds(20.0);
  EXPECT_NEAR(sky.HourOfDay(), 1.0f, 0.01f);
  EXPECT_EQ(sky.ElapsedGameDays(), 1);
  EXPECT_EQ(sky.Clock().Day(), 2);

  sky.SetClock(2021, 1, 12, 0, 0);
  EXPECT_EQ(sky.ElapsedGameDays(), 0) << "setting the clock starts the count again";
}

TEST_F(SkyProgression, AZeroDayLengthIsLoggedOnceAndTheClockStands) {
  LogCapture log;
  sky.time_progression = SkySystem::TimeProgression::Custom;
  // No finite clock speed fits a day of zero seconds, so the clock is expected to stand at the
  // hour set.
  sky.day_length_seconds = 0.0f;
  sky.SetClock(2021, 1, 9, 0, 0);
  RunSeconds(2.0);
  EXPECT_NEAR(sky.HourOfDay(), 9.0f, 1e-5f);
  int lines = 0;
  // Counts only lines about the day length, so other messages logged during the run do not matter.
  for (const auto& line : log.Lines()) lines += line.find("day length") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

TEST_F(SkyProgression, AutomaticSeasonFollowsTheDayAndOffKeepsTheSeasonSet) {
  sky.automatic_season = true;
  // No frame runs before the check, so setting the clock must bring the season up to date by
  // itself.
  sky.SetClock(2021, 172, 12, 0, 0);
  EXPECT_EQ(sky.CurrentSeason(), Season::Summer);
  sky.time_progression = SkySystem::TimeProgression::Custom;
  sky.day_length_seconds = 1.0f;
  sky.SetClock(2021, 243, 12, 0, 0);
  // At one second a day, 1.5 seconds lead from noon on day 243 to the midnight that begins day
  // 245, well past the border.
  RunSeconds(1.5);
  EXPECT_EQ(sky.CurrentSeason(), Season::Autumn) << "day 244 begins autumn";

  sky.automatic_season = false;
  sky.ChangeSeason(Season::Winter);
  // Day 172 gave summer above; with the automatic season off, neither setting that day nor three
  // days passing may replace winter.
  sky.SetClock(2021, 172, 12, 0, 0);
  RunSeconds(3.0);
  EXPECT_EQ(sky.CurrentSeason(), Season::Winter);
  sky.ChangeSeason(Season::Spring);
  EXPECT_EQ(sky.CurrentSeason(), Season::Spring);
}

TEST(SkySeason, DaysOfTheYearFallIntoTheirSeasons) {
  // The days stand on both sides of each border, such as 59 and 60. Winter holds both ends of the
  // year, from day 335 on and up to day 59.
  const std::pair<int, Season> cases[] = {{1, Season::Winter},    {59, Season::Winter},  {60, Season::Spring},
                                          {151, Season::Spring},  {152, Season::Summer}, {243, Season::Summer},
                                          {244, Season::Autumn},  {334, Season::Autumn}, {335, Season::Winter},
                                          {365, Season::Winter}};
  for (const auto& [day, season] : cases) EXPECT_EQ(SeasonOfDay(day), season) << "day " << day;
  EXPECT_EQ(SeasonName(Season::Autumn), "Autumn");
}

}  // namespace
}  // namespace fm
