/*
 * Checks that a change of the global reachability mode takes effect at once in a ReachabilityCheck
 * that has already answered. The times passed in are only 0.1 s apart.
 */
#include <gtest/gtest.h>

#include "game/ads/ReachabilityCheck.h"
#include "platform/net/Reachability.h"

namespace fm {
namespace {

class ReachabilityCheckTest : public ::testing::Test {
 protected:
  // The mode is global, so it is reset even after a failed test; otherwise later tests would
  // inherit a forced answer.
  ~ReachabilityCheckTest() override { Reachability::SetMode(Reachability::Mode::Detect); }
};

TEST_F(ReachabilityCheckTest, AForcedAnswerCountsAtOnceOverAKeptDetection) {
  ReachabilityCheck check;
  Reachability::SetMode(Reachability::Mode::Detect);
  EXPECT_EQ(check.IsReachable(0.0), Reachability::AnyInterfaceUp());
  Reachability::SetMode(Reachability::Mode::ForceOffline);
  EXPECT_FALSE(check.IsReachable(0.1));
  Reachability::SetMode(Reachability::Mode::ForceOnline);
  EXPECT_TRUE(check.IsReachable(0.2));
  // Back to detecting: asked afresh, not the forced answer kept.
  Reachability::SetMode(Reachability::Mode::Detect);
  EXPECT_EQ(check.IsReachable(0.3), Reachability::AnyInterfaceUp());
}

}  // namespace
}  // namespace fm
