/*
 * Keeps the player's record in one file and treats that file as the truth: getters read and decode
 * it, and setters read it, change what they need and write the whole record back. Read is the hub;
 * it re-creates a missing file and replaces a damaged one, so its callers only have to handle an
 * empty result. The first vehicle list given in a run is remembered, so a file created anew later
 * can get its list back. Settings and the count of unlocked vehicles go to the preferences
 * instead.
 */
#include "game/data/GameController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/data/PreferenceKeys.h"
#include "game/data/TruckGameDataFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Singleton.h"
#include "platform/files/DataFolder.h"
#include "platform/files/SmallFile.h"

namespace fm {

namespace {
/// For log lines: where a vehicle index falls outside.
std::string VehicleRange(std::optional<int> count) {
  // With no count there is no upper limit, so the index can only have failed by being negative.
  if (!count) return "below vehicle 0";
  if (*count == 0) return "outside an empty vehicle list";
  return "outside vehicles 0 to " + std::to_string(*count - 1);
}
}  // namespace

GameController& GameController::Instance() { return Singleton<GameController>::Instance(); }

// These values repeat the initialisers in the class, so the two must change together. IsGameOver
// and TotalCash belong to the instance and are left alone.
void GameController::ResetCrossSceneState() {
  JobTitle.clear();
  StartingLocation.clear();
  DestinationLocation.clear();
  ToughOrEasyMode = "Tough";
  JobRewardAmount = 0;
  CurrentJobIndex = 0;
  CurrentTrailer = 1;
  ThisTruckTotalFuel = 0.0f;
  TruckMaxSpeed = 0.0f;
  IsFirstTime = true;
  IsRestarting = false;
  IsFromPlay = false;
}

std::filesystem::path GameController::FilePath() { return DataFolder::File(kFileName); }

void GameController::OnCreated() {
  GetEngine().GetTime().SetScale(1.0f);
  Screen::SetKeepAwake(true);
  // A controller whose claim is refused stops here: it has set the time scale and the keep-awake
  // mode, but leaves the preferences and the file alone.
  if (!Singleton<GameController>::Claim(*this)) return;
  // Fills gaps only, so choices the player has already stored survive each start.
  for (const PreferenceKey* key : pref::kGameControllerDefaults) key->WriteDefaultIfMissing();
  SmallFile::RemoveStaleTemporaries(FilePath());
  CreateDataFile();
}

// Carries over the starting cash alone; the other fields keep the defaults of TruckGameData.
TruckGameData GameController::FreshRecord() const {
  TruckGameData data;
  data.TotalCash = TotalCash;
  return data;
}

void GameController::CreateDataFile() {
  // Only where nothing is: a folder in the file's place is the player's to sort out.
  if (!SmallFile::Occupied(FilePath())) Write(FreshRecord());
}

void GameController::CheckDataFileStatus() {
  if (SmallFile::Occupied(FilePath())) return;
  CreateDataFile();
  // Only onto a file that now exists: repopulating would come straight back here otherwise.
  if (is_data_populated_local_ && SmallFile::Occupied(FilePath())) {
    PopulateTrucksData(total_trucks_, is_truck_unlocked_or_not_);
  }
}

std::optional<TruckGameData> GameController::Read() {
  CheckDataFileStatus();
  const std::filesystem::path path = FilePath();
  SmallFile::ReadProblem problem;
  std::optional<std::vector<std::uint8_t>> bytes = SmallFile::Read(path, TruckGameDataFormat::kLargestFile, &problem);
  std::string why = problem.text;
  // Two failures go on to the setting aside below: bytes that do not decode, and a file over the
  // size limit. Other read failures end in this block.
  if (bytes) {
    if (std::optional<TruckGameData> data = TruckGameDataFormat::Decode(*bytes, &why)) {
      // Forgetting the last reason lets the same problem be logged again if it returns after a
      // good read.
      unreadable_reported_.clear();
      return data;
    }
  } else if (problem.failure != SmallFile::Failure::TooLarge) {
    // A folder in the file's place or a file we may not read: there is nothing to set aside, and a
    // new file would hide it, so this run goes on without stored data. Said once, not per call.
    if (unreadable_reported_ != why) {
      Log::Error("game data file ", path.string(), " cannot be read (", why,
                 "); leaving it untouched, so this run's changes are not kept");
      unreadable_reported_ = why;
    }
    return std::nullopt;
  }

  // The player's old bytes are kept under a new name before a fresh file takes the old one; a
  // rename, so even a huge file is never read or copied.
  std::string move_problem;
  std::optional<std::filesystem::path> aside = SmallFile::MoveAside(path, "damaged", &move_problem);
  if (!aside) {
    Log::Error("game data file ", path.string(), " is damaged (", why, ") and could not be set aside (", move_problem,
               "); leaving it untouched");
    return std::nullopt;
  }
  Log::Error("game data file ", path.string(), " is damaged (", why, "); kept as ", aside->filename().string(),
             " and started anew");
  TruckGameData fresh = FreshRecord();
  if (!Write(fresh)) return std::nullopt;
  // The fresh record has no vehicle list. Handing it out would let the caller's next write erase
  // the list just restored, so the record is read again after repopulating.
  if (is_data_populated_local_) {
    PopulateTrucksData(total_trucks_, is_truck_unlocked_or_not_);
    return Read();
  }
  return fresh;
}

bool GameController::Write(const TruckGameData& data) {
  // Replaced as a whole, so a crash mid-write leaves the old record, never a torn one.
  return SmallFile::ReplaceAtomically(FilePath(), TruckGameDataFormat::Encode(data));
}

// An empty list counts as existing; it is IndexInList that then turns down every index.
bool GameController::HasList(const TruckGameData& data, const char* operation) {
  if (data.TruckUnlockedOrNot) return true;
  Log::Error(operation, " before the vehicle list exists; ignored");
  return false;
}

bool GameController::IndexInList(const TruckGameData& data, int index, const char* operation) {
  // Has to come first, because the size below is read through the optional list.
  if (!HasList(data, operation)) return false;
  if (index >= 0 && static_cast<std::size_t>(index) < data.TruckUnlockedOrNot->size()) return true;
  Log::Error(operation, "(", index, ") is outside the vehicle list of ", data.TruckUnlockedOrNot->size(),
             "; ignored");
  return false;
}

void GameController::PopulateTrucksData(int total_trucks, const std::vector<bool>& is_truck_unlocked_or_not) {
  // Remembered before the read, because Read may itself re-create the file and fill it from these
  // values; this call then finds the list in place and returns. Later calls in the run do not
  // change what is remembered.
  if (!is_data_populated_local_) {
    total_trucks_ = total_trucks;
    is_truck_unlocked_or_not_ = is_truck_unlocked_or_not;
    is_data_populated_local_ = true;
  }
  std::optional<TruckGameData> data = Read();
  if (!data || data->IsTrucksDataPopulated) return;
  data->TruckUnlockedOrNot = is_truck_unlocked_or_not;
  data->IsTrucksDataPopulated = true;
  data->TotalTrucks = total_trucks;
  // A selection stored before the list existed goes back to vehicle 0.
  data->CurrentTruck = 0;
  Write(*data);
}

// The file's list wins, then the total remembered from PopulateTrucksData, then the number from
// SetVehicleCount, where 0 means not set. A list of 5 gives 5 even after SetVehicleCount(8).
std::optional<int> GameController::VehicleCount(const TruckGameData& data) const {
  if (data.TruckUnlockedOrNot) return static_cast<int>(data.TruckUnlockedOrNot->size());
  if (is_data_populated_local_) return total_trucks_;
  if (vehicle_count_ > 0) return vehicle_count_;
  return std::nullopt;
}

// While the count is unknown, any index from 0 up is accepted; a known count of 0 refuses them
// all.
bool GameController::IsVehicle(const TruckGameData& data, int index) const {
  const std::optional<int> count = VehicleCount(data);
  return index >= 0 && (!count || index < *count);
}

void GameController::SetVehicleCount(int count) { vehicle_count_ = std::max(count, 0); }

void GameController::SetCurrentTruck(int current_truck) {
  std::optional<TruckGameData> data = Read();
  if (!data) return;
  if (!IsVehicle(*data, current_truck)) {
    Log::Error("SetCurrentTruck(", current_truck, ") is ", VehicleRange(VehicleCount(*data)), "; ignored");
    return;
  }
  data->CurrentTruck = current_truck;
  Write(*data);
}

int GameController::GetTruckData(std::string_view return_this_data) {
  std::optional<TruckGameData> data = Read();
  if (!data) return 0;
  if (return_this_data == "CurrentTruck") {
    if (IsVehicle(*data, data->CurrentTruck)) return data->CurrentTruck;
    // Logged when the bad value differs from the last one logged: 9, 9, 12 gives two lines. The
    // file keeps its value, so the selection counts again if the vehicle range later includes it.
    if (logged_current_truck_ != data->CurrentTruck) {
      logged_current_truck_ = data->CurrentTruck;
      Log::Warning("the game data's current vehicle ", data->CurrentTruck, " is ",
                   VehicleRange(VehicleCount(*data)), "; using vehicle 0");
    }
    return 0;
  }
  if (return_this_data == "TotalTrucks") return data->TotalTrucks;
  return 0;
}

void GameController::SetUnlockThisTruck(int truck_number) {
  std::optional<TruckGameData> data = Read();
  if (!data || !IndexInList(*data, truck_number, "SetUnlockThisTruck")) return;
  (*data->TruckUnlockedOrNot)[static_cast<std::size_t>(truck_number)] = true;
  Write(*data);
}

// An unreadable record, a missing list and an index out of range all read as locked.
bool GameController::GetThisTruckUnlockedOrNot(int index) {
  std::optional<TruckGameData> data = Read();
  if (!data || !IndexInList(*data, index, "GetThisTruckUnlockedOrNot")) return false;
  return (*data->TruckUnlockedOrNot)[static_cast<std::size_t>(index)];
}

void GameController::UnlockAllTrucks() {
  std::optional<TruckGameData> data = Read();
  if (!data || !HasList(*data, "UnlockAllTrucks")) return;
  std::fill(data->TruckUnlockedOrNot->begin(), data->TruckUnlockedOrNot->end(), true);
  Write(*data);
}

// Returns nothing: the count goes to the preferences, which keep their former number when there is
// no record or list.
void GameController::GetTotalTruckUnlocked() {
  std::optional<TruckGameData> data = Read();
  if (!data || !HasList(*data, "GetTotalTruckUnlocked")) return;
  const auto& flags = *data->TruckUnlockedOrNot;
  pref::TotalTruckUnlocked.Set(static_cast<int>(std::count(flags.begin(), flags.end(), true)));
}

// Stores the amount as given, negative ones included.
void GameController::SetTotalCash(int amount) {
  if (std::optional<TruckGameData> data = Read()) {
    data->TotalCash = amount;
    Write(*data);
  }
}

int GameController::GetTotalCash() {
  std::optional<TruckGameData> data = Read();
  return data ? data->TotalCash : 0;
}

std::int32_t GameController::CashInRange(std::int64_t amount) {
  // The type is spelled out because the amount and the limits differ in type. An amount of
  // 2147483747 comes back as 2147483647.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void GameController::AddToTotalCash(int delta) {
  if (std::optional<TruckGameData> data = Read()) {
    // Two 32-bit amounts add exactly in 64 bits; only then is the sum held in range.
    data->TotalCash = CashInRange(static_cast<std::int64_t>(data->TotalCash) + delta);
    Write(*data);
  }
}

bool GameController::SpendTotalCash(int price) {
  // Subtracting a negative price would add to the cash.
  if (price < 0) {
    Log::Error("a price of ", price, " cannot be paid; the cash is left as it is");
    return false;
  }
  std::optional<TruckGameData> data = Read();
  // From here the cash is at least the price and the price at least 0, so the subtraction cannot
  // go below 0: 500 in cash pays a price of 500 and leaves 0.
  if (!data || data->TotalCash < price) return false;
  data->TotalCash -= price;
  // A failed write also returns false, so the caller should hand over the purchase only on true.
  return Write(*data);
}

// Without a readable record, ads count as not removed.
bool GameController::IsAdRemoved() {
  std::optional<TruckGameData> data = Read();
  return data && data->IsAdsRemoved;
}

// The values are written out here and not taken from the keys' own defaults, so changing a default
// there does not change this reset.
void GameController::ResetSettings() {
  pref::SteeringControl.Set("Arrows");
  pref::Graphics.Set("Low");
  pref::Shadows.Set("Off");
  pref::AntiAliasing.Set("Off");
  pref::CameraFar.Set("400m");
  pref::Effects.Set("Off");
  pref::TextureQuality.Set("Full");
  pref::SfxVolume.Set(0.0f);
  pref::MusicVolume.Set(0.0f);
  pref::MasterVolume.Set(0.0f);
  pref::ControlSide.Set("Left");
  pref::VehicleControl.Set("Arrows");
}

}  // namespace fm
