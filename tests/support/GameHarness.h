#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace fm {

/// A headless run for tests: an engine on the virtual clock, a fresh data folder with a real
/// preference database, and the cross-scene state as at process start.
class GameHarness {
 public:
  explicit GameHarness(double frame_seconds = 1.0 / 60.0);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  Engine& GetEngine() { return *engine_; }
  PreferenceStore& Prefs() { return *prefs_; }
  const std::filesystem::path& DataFolder() const { return data_.Path(); }

  /// Registers the game's scenes and templates from the shipped content.
  void RegisterContent();
  /// Loads a scene now, as the end of a frame would.
  void LoadScene(std::string_view name);
  void RunFrames(int frames);
  void RunSeconds(double seconds);
  GameObject* Find(std::string_view name_or_path) { return engine_->Find(name_or_path); }

  /// Closes and reopens the preference database, as a restart of the game would.
  void ReopenPrefs();

 private:
  TempFolder data_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Engine> engine_;
  double frame_seconds_;
};

}  // namespace fm
