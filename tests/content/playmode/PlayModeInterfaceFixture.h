#pragma once

#include <string>
#include <string_view>

#include "content/scenes/playmode/JobEntries.h"
#include "game/ads/AdsFixture.h"
#include "game/drive/PlayController.h"
#include "game/drive/TractorController.h"

namespace fm {

class AudioController;

/// The play mode's interface on a headless engine: the shipped content, a yard, the drive
/// controller with the whole interface built for it, a few map pins, and the first tractor
/// standing on the yard with a stored half tank. Ads are online with the simulated network.
class PlayModeInterfaceFixture : public AdsFixture {
 protected:
  PlayModeInterfaceFixture();
  ~PlayModeInterfaceFixture() override;

  /// What the end of the drive's set-up does to the panels: the cover goes, the cockpit and the
  /// pause button come up.
  void FinishSetUp();
  /// Shows one of the canvas's panels and hides the driving panel, as the drive does.
  void ShowOnly(std::string_view panel);
  GameObject& Object(std::string_view name);
  /// Resizes the window the interface and the pointer use.
  void Window(glm::ivec2 size);

 public:
  // Public, so the tables of cases can read them.
  bool Shown(std::string_view name);
  std::vector<JobEntry> jobs;
  GameObject* canvas = nullptr;
  PlayController* drive = nullptr;
  TractorController* tractor = nullptr;
  AudioController* audio = nullptr;
};

}  // namespace fm
