/*
 * Runs the game program as a child process, headless in the PlayMode scene, and judges it by its
 * exit status, its two output streams and what it leaves in the data folder. Each test makes its
 * own temporary folder, so nothing carries over between tests; where two runs or two programs must
 * share state, they are given the same folder. The expected cash, fuel and index limits are loaded
 * from the default content folder, so they follow the content when it changes.
 */
#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/GameContent.h"
#include "content/vehicles/VehicleFigures.h"
#include "content/world/CountrySource.h"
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
  // The full stop is part of the search: with a starting cash of 500, "Cash: 500." does not match
  // "Cash: 5000.".
  EXPECT_NE(run.out.find("Cash: " + std::to_string(cash) + "."), std::string::npos)
      << "a first save has the starting cash: " << run.out;
  EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
}

TEST(PlayModeProgram, TheChosenTractorStartsItsFirstDriveWithAFullTankAndKeepsAStoredLevel) {
  TempFolder temp;
  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
  // Index 2 is read next and also goes to --vehicle below, so the test needs at least three
  // tractors.
  ASSERT_GE(figures.tractors.size(), 3u);
  const float capacity = figures.tractors[2].fuel_capacity;
  const std::string key = pref::TractorCurrentFuel(2, capacity).Key();
  const std::string args = "--headless --scene PlayMode --trailer 1 --vehicle 2 --frames 5 --data-dir " + Quote(temp.Path());
  ProgramRun first = ProgramRun::Of(FURROWMARK_BINARY, args);
  ASSERT_EQ(first.status, 0) << first.err;
  {
    // The braces end the use of this store before the second run starts on the same database.
    // HasKey tells a level that was not written from a wrong one.
    auto store = PreferenceStore::Open(temp.Path() / "preferences.db");
    ASSERT_TRUE(store->HasKey(key));
    EXPECT_FLOAT_EQ(store->GetFloat(key), capacity);
    // A level other than the capacity, so that a second run which filled the tank again would
    // show.
    store->SetFloat(key, 12.5f);
  }
  ProgramRun second = ProgramRun::Of(FURROWMARK_BINARY, args);
  ASSERT_EQ(second.status, 0) << second.err;
  auto store = PreferenceStore::Open(temp.Path() / "preferences.db");
  // The comparison allows only a few units in the last place, so the five frames must not store a
  // lower level either.
  EXPECT_FLOAT_EQ(store->GetFloat(key), 12.5f) << "a stored level stays";
}

TEST(PlayModeProgram, BadJobOptionsAreRefusedWithTheReasonBeforeAnythingIsWritten) {
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  ASSERT_NE(content.country, nullptr);
  std::string locations;
  // Two locations A and B give "A, B": the separator is left out while the list is still empty.
  for (const auto& location : content.country->Layout().locations) locations += (locations.empty() ? "" : ", ") + location.name;
  const std::string first = content.country->Layout().locations.front().name;
  // Tractors count from 0 and trailers from 1. With five of each the ranges read "give 0 to 4" and
  // "give 1 to 5", and the first numbers past the end are 5 and 6.
  const std::string vehicles = "give 0 to " + std::to_string(content.vehicles.tractors.size() - 1);
  const std::string trailers = "give 1 to " + std::to_string(content.vehicles.trailers.size());
  const std::string past_vehicles = std::to_string(content.vehicles.tractors.size());
  const std::string past_trailers = std::to_string(content.vehicles.trailers.size() + 1);
  // Two kinds of refusal are told apart: a value that is not a number of the right form, and a
  // good number outside the content. So 2147483647, the largest int, gets the range message, while
  // 2147483648 gets the message about form. The last case gives no --start and is still refused
  // for equal ends, which pins the default start to the first location.
  const std::pair<std::string, std::string> cases[] = {
      {"--trailer 0", "trailer number from 1"},
      {"--trailer two", "trailer number from 1"},
      {"--trailer " + past_trailers, "--trailer " + past_trailers + " is not one of the game's trailers: " + trailers},
      {"--trailer 1000", trailers},
      {"--vehicle -1", "vehicle index from 0"},
      {"--vehicle " + past_vehicles, "--vehicle " + past_vehicles + " is not one of the game's vehicles: " + vehicles},
      {"--vehicle 99", vehicles},
      {"--vehicle 2147483647", vehicles},
      {"--vehicle 2147483648", "vehicle index from 0"},
      {"--start", "needs a value"},
      {"--destination ''", "location name"},
      {"--start Nowhere", "--start \"Nowhere\" is not a location; the locations are: " + locations},
      {"--destination " + first + "x", "is not a location; the locations are: " + locations},
      {"--start RiverBend --destination riverbend", "--destination \"riverbend\" is not a location"},
      {"--start RiverBend --destination RiverBend", "start and end at \"RiverBend\"; give --destination another of: " + locations},
      {"--destination " + first, "start and end at \"" + first + "\""},
  };
  for (const auto& [args, reason] : cases) {
    TempFolder temp;
    // This subfolder does not exist yet. The temporary folder itself does, so checking that one
    // would prove nothing.
    const auto data = temp.Path() / "data";
    // The case's options go last, so that a bare "--start" ends the command line and really lacks
    // its value.
    ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --scene PlayMode --frames 5 --data-dir " +
                                                           Quote(data) + " " + args);
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_NE(run.err.find(reason), std::string::npos) << args << ": " << run.out << run.err;
    EXPECT_FALSE(std::filesystem::exists(data)) << args << ": nothing is written for a refused job";
  }
}

#ifdef FURROWMARK_SAVE_BINARY
TEST(PlayModeProgram, AStoredVehicleOutsideTheVehiclesDrivesVehicleZeroAndStaysAsStored) {
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  // One below the range, the first index past it, a larger one and the largest int.
  for (const std::string& stored :
       {std::string("-1"), std::to_string(content.vehicles.tractors.size()), std::string("99"), std::string("2147483647")}) {
    SCOPED_TRACE(stored);
    TempFolder temp;
    const auto save = temp.Path() / "GameData.Tumblecrest";
    ProgramRun write = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "write " + Quote(save) + " --cash 700 --current " + stored);
    ASSERT_EQ(write.status, 0) << write.err;
    // Without --vehicle, the vehicle comes from the save.
    ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --scene PlayMode --start PineHill --frames 90 "
                                                       "--data-dir " + Quote(temp.Path()));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("current vehicle " + stored), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("using vehicle 0"), std::string::npos) << run.err;
    // The fallback must hold for the templates and figures as well, not just for the warning; a
    // lookup by the stored index would find none.
    EXPECT_EQ(run.err.find("no vehicle template"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("no object template"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("no figures for vehicle"), std::string::npos) << "vehicle 0's figures: " << run.err;
    ProgramRun show = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "show " + Quote(save));
    // Vehicle 0 is for this run alone: the save keeps the bad index, and its cash shows that the
    // record was not replaced by a fresh one.
    EXPECT_NE(show.out.find("\"CurrentTruck\":" + stored), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("\"TotalCash\":700"), std::string::npos) << show.out;
  }
}
#endif

}  // namespace
}  // namespace fm

#endif
