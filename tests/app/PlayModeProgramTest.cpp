#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

TEST(PlayModeProgram, HeadlessDriveStartsWhereTheOptionsSay) {
  TempFolder temp;
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --scene PlayMode --start GreenMeadow --destination "
                                                     "RiverBend --trailer 1 --vehicle 0 --seconds 3 --data-dir " +
                                                         Quote(temp.Path()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("in scene \"PlayMode\""), std::string::npos) << run.out;
  const int cash = GameContent::Load(GameContent::DefaultFolder()).starting_cash;
  EXPECT_NE(run.out.find("Cash: " + std::to_string(cash) + "."), std::string::npos)
      << "a first save has the starting cash: " << run.out;
  EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
}

TEST(PlayModeProgram, BadJobOptionsAreRefusedWithTheReason) {
  TempFolder temp;
  const std::pair<const char*, const char*> cases[] = {
      {"--trailer 0", "trailer number from 1"}, {"--trailer two", "trailer number from 1"},
      {"--vehicle -1", "vehicle index from 0"}, {"--start", "needs a value"},
      {"--destination ''", "location name"}};
  for (auto [args, reason] : cases) {
    ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --scene PlayMode --data-dir " + Quote(temp.Path()) +
                                                           " " + args);
    EXPECT_NE(run.status, 0) << args;
    EXPECT_NE((run.out + run.err).find(reason), std::string::npos) << args << ": " << run.out << run.err;
  }
}

TEST(PlayModeProgram, AnUnknownTrailerOrVehicleIsLoggedAndTheRunGoesOn) {
  TempFolder temp;
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --scene PlayMode --start PineHill --trailer 9 "
                                                     "--vehicle 7 --frames 90 --data-dir " + Quote(temp.Path()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE((run.out + run.err).find("Trailers/Trailer9"), std::string::npos) << run.out << run.err;
}

}  // namespace
}  // namespace fm

#endif
