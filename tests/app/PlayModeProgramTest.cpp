#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "content/vehicles/VehicleFigures.h"
#include "game/data/PreferenceKeys.h"
#include "platform/prefs/PreferenceStore.h"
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

TEST(PlayModeProgram, TheChosenTractorStartsItsFirstDriveWithAFullTankAndKeepsAStoredLevel) {
  TempFolder temp;
  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
  ASSERT_GE(figures.tractors.size(), 3u);
  const float capacity = figures.tractors[2].fuel_capacity;
  const std::string key = pref::TractorCurrentFuel(2, capacity).Key();
  const std::string args = "--headless --scene PlayMode --trailer 1 --vehicle 2 --frames 5 --data-dir " + Quote(temp.Path());
  ProgramRun first = ProgramRun::Of(FURROWMARK_BINARY, args);
  ASSERT_EQ(first.status, 0) << first.err;
  {
    auto store = PreferenceStore::Open(temp.Path() / "preferences.db");
    ASSERT_TRUE(store->HasKey(key));
    EXPECT_FLOAT_EQ(store->GetFloat(key), capacity);
    store->SetFloat(key, 12.5f);
  }
  ProgramRun second = ProgramRun::Of(FURROWMARK_BINARY, args);
  ASSERT_EQ(second.status, 0) << second.err;
  auto store = PreferenceStore::Open(temp.Path() / "preferences.db");
  EXPECT_FLOAT_EQ(store->GetFloat(key), 12.5f) << "a stored level stays";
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

#ifdef FURROWMARK_SAVE_BINARY
TEST(PlayModeProgram, AStoredVehicleOutsideTheVehiclesDrivesVehicleZeroAndStaysAsStored) {
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  for (const std::string& stored :
       {std::string("-1"), std::to_string(content.vehicles.tractors.size()), std::string("99"), std::string("2147483647")}) {
    SCOPED_TRACE(stored);
    TempFolder temp;
    const auto save = temp.Path() / "GameData.Tumblecrest";
    ProgramRun write = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "write " + Quote(save) + " --cash 700 --current " + stored);
    ASSERT_EQ(write.status, 0) << write.err;
    ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --scene PlayMode --start PineHill --frames 90 "
                                                       "--data-dir " + Quote(temp.Path()));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("current vehicle " + stored), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("using vehicle 0"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("no vehicle template"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("no object template"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("no figures for vehicle"), std::string::npos) << "vehicle 0's figures: " << run.err;
    ProgramRun show = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "show " + Quote(save));
    EXPECT_NE(show.out.find("\"CurrentTruck\":" + stored), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("\"TotalCash\":700"), std::string::npos) << show.out;
  }
}
#endif

}  // namespace
}  // namespace fm

#endif
