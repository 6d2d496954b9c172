/*
 * Checks the controller that keeps cash, vehicle unlocks and the chosen vehicle in one small
 * binary file and the settings in preferences. Tests place a controller, call it, and then compare
 * the raw bytes or the decoded record with what the controller reports. Many of them change,
 * damage, remove or block the file behind the controller's back, because the next call has to
 * notice and recover. Recovery draws on what the running controller remembers: its starting cash
 * and the first vehicle list it was given.
 */
#include "game/data/GameController.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "game/data/PreferenceKeys.h"
#include "game/data/TruckGameDataFormat.h"
#include "platform/core/Screen.h"
#include "platform/files/SmallFile.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

class GameControllerTest : public ::testing::Test {
 protected:
  GameHarness game;

  /// A controller placed in a scene with a starting cash, as content does.
  GameController& Place(int starting_cash) {
    GameObject& object = game.GetEngine().CreateObject("GameController");
    // The batch holds back the component's start until TotalCash is set; otherwise a fresh file
    // would not get the cash given here.
    game.GetEngine().BeginCreationBatch();
    GameController& controller = object.AddComponent<GameController>();
    controller.TotalCash = starting_cash;
    game.GetEngine().EndCreationBatch();
    return controller;
  }
  // A file that cannot be read gives an empty vector, so a size check fails plainly instead of
  // throwing.
  std::vector<std::uint8_t> FileBytes() const { return SmallFile::Read(GameController::FilePath()).value_or(std::vector<std::uint8_t>{}); }
  // Throws, and so fails the test, when the bytes do not decode.
  TruckGameData FileRecord() const { return TruckGameDataFormat::Decode(FileBytes()).value(); }
};

TEST_F(GameControllerTest, FirstStartWritesEveryDefaultAndAFreshFile) {
  // Both values are set to the opposite of what is expected below, so the checks pass only if the
  // controller's start changes them.
  Screen::SetKeepAwake(false);
  game.GetEngine().GetTime().SetScale(0.0f);
  Place(750);

  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 1.0f);
  EXPECT_TRUE(Screen::KeepAwake());
  for (const PreferenceKey* key : pref::kGameControllerDefaults) {
    EXPECT_TRUE(game.Prefs().HasKey(key->Key())) << key->Key();
  }
  EXPECT_EQ(game.Prefs().GetString("SteeringControl"), "Arrows");
  EXPECT_EQ(game.Prefs().GetString("CameraFar"), "400m");
  // The fallback of 99 is unlike the default, so a key that was never written would show up here.
  EXPECT_EQ(game.Prefs().GetFloat("MusicVolume", 99), -15.0f);
  EXPECT_EQ(game.Prefs().GetFloat("Transparency"), 1.0f);
  EXPECT_EQ(game.Prefs().GetInt("BgMusicNumber"), 1);
  EXPECT_EQ(game.Prefs().GetString("IsMainTurtorial"), "Yes");
  EXPECT_FALSE(game.Prefs().HasKey("IsPrivacyAccepted")) << "other owners write their own defaults";

  // The size of a record without a vehicle list; other tests use it to tell that no list was
  // written.
  EXPECT_EQ(FileBytes().size(), 232u);
  TruckGameData fresh;
  fresh.TotalCash = 750;
  EXPECT_EQ(FileRecord(), fresh);
}

TEST_F(GameControllerTest, DefaultsNeverOverwriteStoredChoices) {
  // Stored before the controller exists, since its start is what writes the defaults.
  game.Prefs().SetString("Graphics", "High");
  game.Prefs().SetFloat("MusicVolume", -30.0f);
  Place(0);
  EXPECT_EQ(game.Prefs().GetString("Graphics"), "High");
  EXPECT_EQ(game.Prefs().GetFloat("MusicVolume"), -30.0f);
}

TEST_F(GameControllerTest, VehicleListIsWrittenOnceAndKeepsUnlocksAcrossRuns) {
  GameController& controller = Place(100);
  controller.PopulateTrucksData(3, {true, false, false});
  // Three vehicles add 17 bytes to the 232 of a record without a list.
  EXPECT_EQ(FileBytes().size(), 249u);
  EXPECT_EQ(controller.GetTruckData("TotalTrucks"), 3);
  EXPECT_EQ(controller.GetTruckData("CurrentTruck"), 0);

  controller.SetUnlockThisTruck(2);
  controller.SetCurrentTruck(2);
  const auto before = FileBytes();
  // Both the count and the flags differ from the first call, so any rewrite would change the
  // bytes.
  controller.PopulateTrucksData(5, {true, true, true, true, true});
  EXPECT_EQ(FileBytes(), before) << "a populated file is never repopulated";
  EXPECT_TRUE(controller.GetThisTruckUnlockedOrNot(2));
  EXPECT_FALSE(controller.GetThisTruckUnlockedOrNot(1));
  EXPECT_EQ(controller.GetTruckData("CurrentTruck"), 2);

  // The count goes to a preference instead of being returned: vehicle 0 from the first list and
  // vehicle 2 unlocked above make 2.
  controller.GetTotalTruckUnlocked();
  EXPECT_EQ(game.Prefs().GetInt("TotalTruckUnlocked"), 2);
  controller.UnlockAllTrucks();
  const auto all = FileBytes();
  // Unlocking again must leave the file byte for byte the same.
  controller.UnlockAllTrucks();
  EXPECT_EQ(FileBytes(), all);
  EXPECT_EQ(FileRecord().TruckUnlockedOrNot, (std::vector<bool>{true, true, true}));
}

TEST_F(GameControllerTest, TruckDataByName) {
  GameController& controller = Place(0);
  controller.PopulateTrucksData(4, {true, false, false, false});
  controller.SetCurrentTruck(3);
  // Names match exactly, including case: "currentTruck" reads 0 although vehicle 3 is chosen.
  // Names that are not known also read 0.
  const std::pair<const char*, int> cases[] = {
      {"CurrentTruck", 3}, {"TotalTrucks", 4}, {"currentTruck", 0}, {"TotalCash", 0}, {"", 0}};
  for (auto [name, expected] : cases) EXPECT_EQ(controller.GetTruckData(name), expected) << name;
}

TEST_F(GameControllerTest, EveryCallReadsTheFileSoOutsideChangesShowAtOnce) {
  GameController& controller = Place(10);
  controller.SetTotalCash(2500);
  EXPECT_EQ(controller.GetTotalCash(), 2500);
  // Written past the controller, so a value cached from the 2500 above would be caught. Negative
  // cash is read back as stored.
  TruckGameData edited = FileRecord();
  edited.TotalCash = -40;
  edited.IsAdsRemoved = true;
  ASSERT_TRUE(SmallFile::ReplaceAtomically(GameController::FilePath(), TruckGameDataFormat::Encode(edited)));
  EXPECT_EQ(controller.GetTotalCash(), -40);
  EXPECT_TRUE(controller.IsAdRemoved());
}

TEST_F(GameControllerTest, LostFileIsRecreatedWithStartingCashAndTheFirstVehicleList) {
  GameController& controller = Place(300);
  std::vector<bool> flags{true, false};
  controller.PopulateTrucksData(2, flags);
  controller.SetTotalCash(9000);
  controller.SetUnlockThisTruck(1);
  // The list is rebuilt below with vehicle 0 still unlocked, so the controller must keep its own
  // copy of the flags.
  flags[0] = false;  // the caller's later changes do not matter

  std::filesystem::remove(GameController::FilePath());
  // This read recreates the file. The 9000 and the unlock of vehicle 1 lived only in the lost
  // file, so cash returns to 300 and the list to its first state.
  EXPECT_EQ(controller.GetTotalCash(), 300);
  EXPECT_EQ(FileRecord().TruckUnlockedOrNot, (std::vector<bool>{true, false}));
  EXPECT_EQ(controller.GetTruckData("TotalTrucks"), 2);
}

TEST_F(GameControllerTest, DamagedFileIsSetAsideAndReplaced) {
  GameController& controller = Place(300);
  controller.PopulateTrucksData(2, {true, false});
  std::vector<std::uint8_t> damaged = FileBytes();
  // Cuts the 249 bytes of a two-vehicle-or-larger style record short, so that decoding must fail.
  damaged.resize(100);
  ASSERT_TRUE(SmallFile::ReplaceAtomically(GameController::FilePath(), damaged));

  LogCapture log;
  EXPECT_EQ(controller.GetTotalCash(), 300);
  EXPECT_TRUE(log.Contains("is damaged"));
  // Setting aside, recreating and repopulating together give a single log line.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(FileRecord().TruckUnlockedOrNot, (std::vector<bool>{true, false})) << "repopulated from this run";

  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(game.DataFolder())) {
    // The part of the name after this prefix varies, so the copy is found by listing the folder.
    if (entry.path().filename().string().starts_with("GameData.Tumblecrest.damaged-")) {
      ++aside;
      EXPECT_EQ(SmallFile::Read(entry.path()), damaged) << "the player's bytes are kept";
    }
  }
  EXPECT_EQ(aside, 1);
  // The replacement must be a normal file that takes writes again.
  controller.SetTotalCash(12);
  EXPECT_EQ(controller.GetTotalCash(), 12);
}

TEST_F(GameControllerTest, DamagedFilesInTheSameSecondAreAllKept) {
  GameController& controller = Place(300);
  controller.PopulateTrucksData(2, {true, false});
  // Just after a second turns, so all three land in the same one.
  for (const std::string start = SmallFile::UtcStamp(); SmallFile::UtcStamp() == start;) {
  }
  const std::vector<std::uint8_t> good = FileBytes();
  std::vector<std::vector<std::uint8_t>> damaged;
  // Different lengths tell the three copies apart later, when only their contents are known.
  for (std::ptrdiff_t length : {10, 20, 30}) {
    damaged.emplace_back(good.begin(), good.begin() + length);
    ASSERT_TRUE(SmallFile::ReplaceAtomically(GameController::FilePath(), damaged.back()));
    // Each read sets the damaged file aside and puts a fresh one in its place before the next
    // round damages it again.
    EXPECT_EQ(controller.GetTotalCash(), 300);
  }
  std::vector<std::vector<std::uint8_t>> kept;
  for (const auto& entry : std::filesystem::directory_iterator(game.DataFolder())) {
    if (entry.path().filename().string().starts_with("GameData.Tumblecrest.damaged-")) {
      kept.push_back(SmallFile::Read(entry.path()).value());
    }
  }
  // A directory listing has no fixed order. Sorting by size brings back the order of writing, 10,
  // 20, 30, for the comparison.
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  EXPECT_EQ(kept, damaged) << "no kept copy replaces an earlier one";
}

TEST_F(GameControllerTest, HugeFileIsMovedAsideUnreadAndReplaced) {
  GameController& controller = Place(300);
  controller.SetTotalCash(5000);
  // Sparse: no disk and no memory could hold it, so it must be neither read nor copied.
  const std::uintmax_t huge = std::uintmax_t{1} << 40;
  std::filesystem::resize_file(GameController::FilePath(), huge);
  // Remembers the inode, which a rename keeps and a copy would not.
  struct stat before {};
  ASSERT_EQ(::stat(GameController::FilePath().c_str(), &before), 0);

  LogCapture log;
  EXPECT_EQ(controller.GetTotalCash(), 300);
  ASSERT_EQ(log.Lines().size(), 1u);
  // 2 to the power of 40 is 1099511627776: the line names the real size, which can be had without
  // reading the contents.
  EXPECT_NE(log.Lines()[0].find("is damaged (1099511627776 bytes"), std::string::npos) << log.Lines()[0];
  // No vehicle list was given in this run, so the new file has none either.
  EXPECT_EQ(FileBytes().size(), 232u);

  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(game.DataFolder())) {
    if (!entry.path().filename().string().starts_with("GameData.Tumblecrest.damaged-")) continue;
    ++aside;
    struct stat kept {};
    ASSERT_EQ(::stat(entry.path().c_str(), &kept), 0);
    EXPECT_EQ(kept.st_ino, before.st_ino) << "renamed, not copied";
    EXPECT_EQ(static_cast<std::uintmax_t>(kept.st_size), huge);
  }
  EXPECT_EQ(aside, 1);
}

TEST_F(GameControllerTest, FolderInTheFilesPlaceIsReportedOnceAndLeftAlone) {
  // The folder takes the file's name before the controller starts, so even the first write meets
  // it.
  std::filesystem::create_directory(GameController::FilePath());
  const auto inside = GameController::FilePath() / "player's notes";
  ASSERT_TRUE(SmallFile::ReplaceAtomically(inside, std::vector<std::uint8_t>{'h', 'i'}));

  LogCapture log;
  GameController& controller = Place(300);
  controller.PopulateTrucksData(2, {true, false});
  controller.SetTotalCash(900);
  // Zero and not the starting 300: with the folder in the way there is no record to read and none
  // can be made.
  EXPECT_EQ(controller.GetTotalCash(), 0);
  EXPECT_EQ(controller.GetTruckData("TotalTrucks"), 0);
  EXPECT_FALSE(controller.GetThisTruckUnlockedOrNot(0));
  ASSERT_EQ(log.Lines().size(), 1u) << "reported once, not by every operation";
  EXPECT_NE(log.Lines()[0].find("cannot be read (a folder)"), std::string::npos) << log.Lines()[0];

  EXPECT_TRUE(std::filesystem::is_directory(GameController::FilePath()));
  // The folder's contents must survive every refused operation above.
  EXPECT_EQ(SmallFile::Read(inside), (std::vector<std::uint8_t>{'h', 'i'}));
  for (const auto& entry : std::filesystem::directory_iterator(game.DataFolder())) {
    const std::string name = entry.path().filename().string();
    // Allowed are the folder itself and names that do not begin with the file's name. Copies set
    // aside and temporaries do begin with it, so either would fail here.
    EXPECT_TRUE(name == GameController::kFileName || !name.starts_with(GameController::kFileName))
        << name << ": nothing is set aside or left half-written";
  }

  // Once the folder goes, the file comes back as after any loss.
  std::filesystem::remove_all(GameController::FilePath());
  // The 900 was never stored, so cash is the starting 300. The vehicle list was remembered
  // although it could not be written, which is why the count below is 2.
  EXPECT_EQ(controller.GetTotalCash(), 300);
  EXPECT_EQ(controller.GetTruckData("TotalTrucks"), 2);
}

TEST_F(GameControllerTest, FileThatCannotBeRecreatedLeavesTheRunWithoutData) {
  GameController& controller = Place(300);
  controller.PopulateTrucksData(2, {true, false});
  // Gone with its folder, so not even a fresh file can be written (as on a full disk).
  std::filesystem::remove_all(game.DataFolder());

  LogCapture log;
  // The read tries to recreate the file, fails to write it, and then finds nothing to read, which
  // accounts for both messages below.
  EXPECT_EQ(controller.GetTotalCash(), 0);
  EXPECT_FALSE(controller.GetThisTruckUnlockedOrNot(0));
  EXPECT_TRUE(log.Contains("cannot write")) << log.Lines().front();
  EXPECT_TRUE(log.Contains("cannot be read (No such file or directory)"));

  // Only the folder comes back, without a file; the next read must recreate it from the remembered
  // cash and list, with no restart.
  std::filesystem::create_directory(game.DataFolder());
  EXPECT_EQ(controller.GetTotalCash(), 300);
  EXPECT_TRUE(controller.GetThisTruckUnlockedOrNot(0));
}

TEST_F(GameControllerTest, StartRemovesTemporariesOfWritesKilledInAnEarlierRun) {
  // A child that exits at once and is then waited for gives a process id that was real but no
  // longer belongs to a running process.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  // Until it is waited for, an ended child still holds its process id and could pass for a running
  // one.
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  // Builds a leftover by adding ".tmp-" and the process id to the data file's name; that id is
  // what tells a stale temporary from one in use.
  auto temporary = [](pid_t pid) {
    auto file = GameController::FilePath();
    file += ".tmp-" + std::to_string(pid);
    EXPECT_TRUE(SmallFile::ReplaceAtomically(file, std::vector<std::uint8_t>{1, 2, 3}));
    return file;
  };
  const auto stale = temporary(ended);
  // A second copy of the game on the same folder, caught mid-write.
  const auto in_use = temporary(::getppid());

  // The clean-up happens as the controller starts, so both temporaries have to exist by now.
  Place(300);
  EXPECT_FALSE(SmallFile::Occupied(stale));
  EXPECT_TRUE(SmallFile::Exists(in_use));
  EXPECT_EQ(FileRecord().TotalCash, 300);
}

TEST_F(GameControllerTest, ListOperationsOutsideTheListAreRefused) {
  GameController& controller = Place(0);
  LogCapture log;
  // No list has been given yet, so even index 0 is outside it.
  EXPECT_FALSE(controller.GetThisTruckUnlockedOrNot(0));
  controller.SetUnlockThisTruck(0);
  controller.UnlockAllTrucks();
  controller.GetTotalTruckUnlocked();
  EXPECT_FALSE(game.Prefs().HasKey("TotalTruckUnlocked"));
  // An unlock without a list must not create one: the record keeps its bare size.
  EXPECT_EQ(FileBytes().size(), 232u);

  controller.PopulateTrucksData(2, {false, false});
  const auto before = FileBytes();
  controller.SetUnlockThisTruck(2);
  controller.SetUnlockThisTruck(-1);
  EXPECT_FALSE(controller.GetThisTruckUnlockedOrNot(5));
  EXPECT_EQ(FileBytes(), before);
  // One line for each refusal: four calls without a list, then indices 2, -1 and 5 against a list
  // of two.
  EXPECT_EQ(log.Lines().size(), 7u);
}

// The range of cash in the file, taken from a 32-bit integer.
constexpr int kMost = std::numeric_limits<std::int32_t>::max();
constexpr int kLeast = std::numeric_limits<std::int32_t>::min();

TEST_F(GameControllerTest, CashChangesStopAtTheLimitsOfTheFileInsteadOfWrappingRound) {
  GameController& controller = Place(0);
  struct Add {
    int cash, delta, after;
  };
  // Sums past either end stop there: kMost - 100 + 930 gives kMost. A sum that fits stays exact
  // even from the extremes: kMost + kLeast is -1.
  for (const Add& c : {Add{kMost - 100, 930, kMost}, Add{kMost, kMost, kMost}, Add{kMost, 1, kMost},
                       Add{kLeast + 5, -10, kLeast}, Add{kLeast, kLeast, kLeast}, Add{kMost, kLeast, -1},
                       Add{-60, 100, 40}, Add{500, -1000, -500}}) {
    controller.SetTotalCash(c.cash);
    controller.AddToTotalCash(c.delta);
    EXPECT_EQ(controller.GetTotalCash(), c.after) << c.cash << " + " << c.delta;
  }

  LogCapture log;
  struct Spend {
    int cash, price;
    bool paid;
    int after;
  };
  // Paying needs a price of zero or more and cash that covers it. So 100 pays 100 and 0 pays 0,
  // but -5 cannot pay even 0, and kLeast minus 1 is refused before it could wrap. A refusal leaves
  // the cash as it was.
  for (const Spend& c : {Spend{100, 100, true, 0}, Spend{99, 100, false, 99}, Spend{kMost, kMost, true, 0},
                         Spend{kLeast, 1, false, kLeast}, Spend{-5, 0, false, -5}, Spend{0, 0, true, 0},
                         Spend{kMost, -1, false, kMost}, Spend{0, kLeast, false, 0}}) {
    controller.SetTotalCash(c.cash);
    EXPECT_EQ(controller.SpendTotalCash(c.price), c.paid) << c.cash << " - " << c.price;
    EXPECT_EQ(controller.GetTotalCash(), c.after) << c.cash << " - " << c.price;
  }
  // The two negative prices, -1 and kLeast, are logged; being short of cash is an ordinary answer
  // and logs nothing.
  EXPECT_EQ(log.Lines().size(), 2u) << "a negative price is a mistake worth a line";
}

TEST_F(GameControllerTest, AStoredCurrentVehicleOutsideTheVehiclesReadsAsVehicleZero) {
  GameController& controller = Place(0);
  // Writes a record straight to the file, since the controller's own setter would refuse these
  // indices. Without flags the record counts as not populated, though TotalTrucks still says 5.
  auto store = [&](int current, std::optional<std::vector<bool>> flags) {
    TruckGameData record;
    record.CurrentTruck = current;
    record.TotalTrucks = 5;
    record.IsTrucksDataPopulated = flags.has_value();
    record.TruckUnlockedOrNot = std::move(flags);
    ASSERT_TRUE(SmallFile::ReplaceAtomically(GameController::FilePath(), TruckGameDataFormat::Encode(record)));
  };
  const std::vector<bool> five(5, true);
  struct Case {
    int stored;
    int read;
  };
  // Five vehicles allow indices 0 to 4, so 5 is the first that reads as 0.
  for (const Case& c : {Case{4, 4}, Case{0, 0}, Case{5, 0}, Case{99, 0}, Case{-1, 0}, Case{kMost, 0}, Case{kLeast, 0}}) {
    LogCapture log;
    store(c.stored, five);
    EXPECT_EQ(controller.GetTruckData("CurrentTruck"), c.read) << c.stored;
    // The second read gives the same answer but must not log the same bad value again.
    EXPECT_EQ(controller.GetTruckData("CurrentTruck"), c.read) << c.stored;
    EXPECT_EQ(controller.GetTruckData("TotalTrucks"), 5);
    EXPECT_EQ(log.Lines().size(), c.read == c.stored ? 0u : 1u) << "logged once: " << c.stored;
    EXPECT_EQ(FileRecord().CurrentTruck, c.stored) << "reading changes nothing stored";
  }

  // Without a list in the file, only a negative index is known to be wrong, until the game says
  // how many vehicles it has.
  store(7, std::nullopt);
  // The record's TotalTrucks of 5 does not bound the index while no list is stored, so 7 is
  // returned as it is.
  EXPECT_EQ(controller.GetTruckData("CurrentTruck"), 7);
  store(-3, std::nullopt);
  EXPECT_EQ(controller.GetTruckData("CurrentTruck"), 0);
  // From here the count serves as the bound when the file has no list: 4 is kept and 5 reads as 0.
  controller.SetVehicleCount(5);
  for (const Case& c : {Case{4, 4}, Case{5, 0}, Case{kMost, 0}}) {
    store(c.stored, std::nullopt);
    EXPECT_EQ(controller.GetTruckData("CurrentTruck"), c.read) << c.stored;
  }
  // Index 4 fits the count of 5 but not the three vehicles listed in the file.
  store(4, std::vector<bool>(3, true));
  EXPECT_EQ(controller.GetTruckData("CurrentTruck"), 0) << "the file's own list wins";
}

TEST_F(GameControllerTest, ChoosingAVehicleOutsideTheVehiclesIsRefused) {
  GameController& controller = Place(0);
  controller.SetVehicleCount(5);
  LogCapture log;
  // Unlike a bad stored index, which reads as 0, a bad choice is not written at all, and each one
  // is logged.
  for (int index : {5, -1, kMost, kLeast}) controller.SetCurrentTruck(index);
  EXPECT_EQ(FileRecord().CurrentTruck, 0);
  EXPECT_EQ(log.Lines().size(), 4u);
  controller.SetCurrentTruck(4);
  EXPECT_EQ(FileRecord().CurrentTruck, 4);

  controller.PopulateTrucksData(2, {true, false});
  controller.SetCurrentTruck(1);
  // Within the count of 5 set earlier, yet outside the two vehicles now listed.
  controller.SetCurrentTruck(2);
  EXPECT_EQ(FileRecord().CurrentTruck, 1) << "the list in the file bounds it";
}

TEST_F(GameControllerTest, ResetSettingsPutsMusicAtZeroAndLeavesOtherKeys) {
  Place(0);
  game.Prefs().SetString("Graphics", "High");
  game.Prefs().SetFloat("Transparency", 0.4f);
  game.Prefs().SetString("IsOneTime", "No");
  game.Prefs().SetString("ControlSide", "Right");
  GameController::Instance().ResetSettings();
  EXPECT_EQ(game.Prefs().GetString("Graphics"), "Low");
  EXPECT_EQ(game.Prefs().GetString("ControlSide"), "Left");
  // Not the -15 that a first start writes: a reset has its own value for music. The fallback of 99
  // shows that the key really is stored.
  EXPECT_EQ(game.Prefs().GetFloat("MusicVolume", 99), 0.0f);
  // Transparency and IsOneTime are outside the reset and keep the values set above.
  EXPECT_EQ(game.Prefs().GetFloat("Transparency"), 0.4f);
  EXPECT_EQ(game.Prefs().GetString("IsOneTime"), "No");
}

TEST_F(GameControllerTest, LaterDuplicateDestroysItselfAndTheFirstKeepsItsState) {
  game.GetEngine().Scenes().Register("Menu", 0, [](Engine& e) {
    e.CreateObject("GameController").AddComponent<GameController>().TotalCash = 111;
  });
  // A different cash shows which of the two controllers is left after the second scene loads.
  game.GetEngine().Scenes().Register("Drive", 1, [](Engine& e) {
    e.CreateObject("GameController").AddComponent<GameController>().TotalCash = 999;
  });
  game.LoadScene("Menu");
  GameController& first = GameController::Instance();
  // State held only in memory; it would be gone if the second scene's controller took over.
  first.IsGameOver = true;
  game.LoadScene("Drive");
  EXPECT_EQ(&GameController::Instance(), &first);
  EXPECT_TRUE(GameController::Instance().IsGameOver);
  EXPECT_EQ(GameController::Instance().TotalCash, 111);
  // The duplicate must really be gone, not just passed over by Instance.
  EXPECT_EQ(game.GetEngine().FindAllOfType<GameController>().size(), 1u);
}

TEST_F(GameControllerTest, OnDemandControllerStartsWithNoCash) {
  // Nothing was placed, so asking for the instance creates both the object and its controller.
  GameController& controller = GameController::Instance();
  EXPECT_EQ(controller.Owner().Name(), "GameController");
  EXPECT_EQ(controller.GetTotalCash(), 0);
  EXPECT_EQ(GameController::CurrentTrailer, 1);
  EXPECT_EQ(GameController::ToughOrEasyMode, "Tough");
  EXPECT_TRUE(GameController::IsFirstTime);
}

}  // namespace
}  // namespace fm
