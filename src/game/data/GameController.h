#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/TruckGameData.h"
#include "platform/core/Component.h"

namespace fm {

/// Owns the player's game data file (cash, vehicle list and unlocks, selected vehicle) and the
/// state that travels between scenes. Every query reads the file and every change rewrites it,
/// so any scene sees the latest value at once.
class GameController : public Component {
 public:
  static constexpr const char* kFileName = "GameData.Tumblecrest";

  /// The controller; a bare one (starting cash 0) when none exists yet.
  static GameController& Instance();

  /// Starting cash written into a newly created file (a scene setting).
  std::int32_t TotalCash = 0;
  /// Set when a drive starts, raised by the first cargo-on-ground contact so game over runs once.
  bool IsGameOver = false;

  // State that travels between scenes: lives for the whole process and is never stored.
  static inline std::string JobTitle;
  static inline std::string StartingLocation;
  static inline std::string DestinationLocation;
  /// "Tough" or "Easy".
  static inline std::string ToughOrEasyMode = "Tough";
  static inline std::int32_t JobRewardAmount = 0;
  static inline std::int32_t CurrentJobIndex = 0;
  /// One-based trailer number.
  static inline std::int32_t CurrentTrailer = 1;
  static inline float ThisTruckTotalFuel = 0.0f;
  static inline float TruckMaxSpeed = 0.0f;
  static inline bool IsFirstTime = true;
  static inline bool IsRestarting = false;
  static inline bool IsFromPlay = false;
  /// Puts the cross-scene state back to its process-start values.
  static void ResetCrossSceneState();

  /// The file in the current data folder.
  static std::filesystem::path FilePath();

  /// Writes a fresh record when there is no file; does nothing otherwise.
  void CreateDataFile();
  /// Re-creates a missing file (and its vehicle list, when this run has one).
  void CheckDataFileStatus();
  /// Writes the vehicle list once per installation: a populated file is never repopulated.
  void PopulateTrucksData(int total_trucks, const std::vector<bool>& is_truck_unlocked_or_not);
  /// Refuses (logged) an index outside the vehicles (see `SetVehicleCount`).
  void SetCurrentTruck(int current_truck);
  /// "CurrentTruck" or "TotalTrucks"; 0 for any other name. A stored current vehicle outside the
  /// vehicles reads as 0 (logged), so it never picks a vehicle that does not exist.
  int GetTruckData(std::string_view return_this_data);
  /// The number of vehicles the game has, for a run that drives before any menu has written the
  /// vehicle list; once the file has a list, its length bounds the index instead.
  void SetVehicleCount(int count);
  void SetUnlockThisTruck(int truck_number);
  bool GetThisTruckUnlockedOrNot(int index);
  void UnlockAllTrucks();
  /// Stores the number of unlocked vehicles under "TotalTruckUnlocked".
  void GetTotalTruckUnlocked();
  void SetTotalCash(int amount);
  int GetTotalCash();
  /// Adds `delta` (pay, a reward; negative for a charge) to the stored cash, held within what the
  /// file can store rather than wrapping round.
  void AddToTotalCash(int delta);
  /// Takes `price` from the cash when there is that much, so a purchase never leaves it below 0;
  /// false, with the cash untouched, otherwise.
  bool SpendTotalCash(int price);
  /// The amount nearest to `amount` that the file's 32-bit cash can hold.
  static std::int32_t CashInRange(std::int64_t amount);
  bool IsAdRemoved();
  /// Puts the settings back to their defaults (music at 0 dB, not the first-run level).
  void ResetSettings();

 protected:
  void OnCreated() override;

 private:
  /// The record on disk; a damaged file is set aside and replaced first. Nothing when even a
  /// fresh file cannot be written (logged).
  std::optional<TruckGameData> Read();
  bool Write(const TruckGameData& data);
  TruckGameData FreshRecord() const;
  /// Refuses (logged) an index outside the vehicle list, or a list operation before it exists.
  static bool IndexInList(const TruckGameData& data, int index, const char* operation);
  static bool HasList(const TruckGameData& data, const char* operation);
  /// How many vehicles there are, as far as this run knows; nothing when it does not.
  std::optional<int> VehicleCount(const TruckGameData& data) const;
  bool IsVehicle(const TruckGameData& data, int index) const;

  int total_trucks_ = 0;
  std::vector<bool> is_truck_unlocked_or_not_;
  bool is_data_populated_local_ = false;
  int vehicle_count_ = 0;
  /// The last out-of-range current vehicle logged, so each drive's several reads log it once.
  std::optional<int> logged_current_truck_;
  /// Why the file could not be read, as last logged; empty after a good read.
  std::string unreadable_reported_;
};

}  // namespace fm
