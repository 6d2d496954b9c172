#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/audio/AudioModule.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"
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

  /// Adds the headless presentation modules: input, tweens, silent audio and the interface.
  void AddPresentation(glm::ivec2 window_size = {1280, 720});
  UiModule& Ui() { return *ui_; }
  InputModule& Input() { return *input_; }
  AudioModule& Audio() { return *audio_; }
  /// Adds the physics world (Bullet) to the frame.
  void AddPhysics();
  /// Presses a button by name or path through the interface's hit test.
  bool Press(std::string_view name_or_path);

 private:
  TempFolder data_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<InputModule> input_;
  std::unique_ptr<TweenModule> tweens_;
  std::unique_ptr<AudioModule> audio_;
  std::unique_ptr<UiModule> ui_;
  std::unique_ptr<PhysicsWorld> physics_;
  double frame_seconds_;
};

}  // namespace fm
