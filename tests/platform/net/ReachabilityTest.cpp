/*
 * Checks that a forced mode decides the answer whatever the interfaces say. The mode is static
 * state, so the test ends by setting Detect again.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(Reachability, ForcedModesOverrideTheInterfaces) {
  Reachability::SetMode(Reachability::Mode::ForceOffline);
  EXPECT_FALSE(Reachability::IsReachable());
  Reachability::SetMode(Reachability::Mode::ForceOnline);
  EXPECT_TRUE(Reachability::IsReachable());
  Reachability::SetMode(Reachability::Mode::Detect);
  EXPECT_EQ(Reachability::IsReachable(), Reachability::AnyInterfaceUp());
}

}  // namespace
}  // namespace fm
