/*
 * Checks when a report counts as paid in full: the saved cash must equal cash before plus pay less
 * fuel, held at the ends of the 32-bit range. A game-over report never counts.
 */
#include "content/autoplay/DriveReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace fm {
namespace {

constexpr int kMost = std::numeric_limits<std::int32_t>::max();
constexpr int kLeast = std::numeric_limits<std::int32_t>::min();

TEST(DriveReportTest, AJobIsPaidInFullOnlyWhenTheSavedCashIsWhatThePayAndFuelMakeItHeldInRange) {
  struct Case {
    int before, pay;
    std::int64_t fuel;
    int after;
    bool paid;
  };
  // 500 + 930 - 100 = 1330 is full payment, but 1330 with no fuel bought is 100 short. Near the
  // top, kMost - 100 + 930 is held at kMost, while the int sum would wrap to kLeast + 829.
  const Case cases[] = {
      {500, 930, 0, 1430, true},
      {500, 930, 100, 1330, true},
      {500, 930, 0, 1330, false},
      {kMost - 100, 930, 0, kMost, true},
      // What a sum in int wraps round to is not a payment.
      {kMost - 100, 930, 0, kLeast + 829, false},
      {kMost, kMost, 0, kMost, true},
      {kMost, kMost, 0, -2, false},
      {100, 0, 100, 0, true},
      {kLeast + 10, -20, 0, kLeast, true},
      {kLeast + 10, -20, 0, kMost - 9, false},
      {0, -60, 0, -60, true},
  };
  for (const Case& c : cases) {
    DriveReport report;
    report.outcome = "completed";
    report.cash_before = c.before;
    report.pay = c.pay;
    report.fuel_cost = c.fuel;
    report.cash_after = c.after;
    EXPECT_EQ(report.PaidInFull(), c.paid) << c.before << " + " << c.pay << " - " << c.fuel << " -> " << c.after;
  }
  DriveReport game_over;
  // Only the outcome is set here, so it is what decides.
  game_over.outcome = "game_over";
  EXPECT_FALSE(game_over.PaidInFull());
}

}  // namespace
}  // namespace fm
