#pragma once

#include <string>

#include "CommandLine.h"
#include "platform/core/Ref.h"

namespace fm {

class Engine;
class GameContent;
class MenuPlayer;
class ScriptedDriver;
class TutorialPlayer;

/// The `--autoplay` run: fills in the job the options leave open, puts the scripted driver into
/// the drive scene once it has loaded, and at the end prints the driver's report as one JSON line.
/// Started in the menu or in the first scene, a scripted player goes through the menu into each
/// job instead; a line is printed as each job comes home, and a last one sums the run. Started in
/// the tutorial, a scripted player pages through its cards, tries each control, drives a loop and
/// goes to the menu, and one line says how far.
class Autoplay {
 public:
  /// Where the scripted driver starts when the options do not say.
  static constexpr const char* kDefaultStart = "GreenMeadow";

  /// Sets the job in the cross-scene state before the scene loads: the options' start,
  /// destination, trailer and vehicle, or GreenMeadow, the location nearest to it by road,
  /// trailer 1 and vehicle 0.
  Autoplay(Engine& engine, const CommandLine& options, const GameContent& content);

  /// After the scene has loaded: starts the driver.
  void Begin();
  bool Finished() const;
  /// Prints the report line (through the menu: the line of a job cut short, then the run's sum);
  /// the exit status: 0 only when every job was completed, its pay reached the save file and,
  /// through the menu, the menu showed it and the save holds what the lines add up to. Call
  /// before the engine goes.
  int Report();

  /// The location other than `start` with the shortest road from it; "" when there is none.
  static std::string NearestDestination(const GameContent& content, const std::string& start);

 private:
  /// The vehicles the save marks as owned.
  static int TractorsOwned();

  Engine& engine_;
  const CommandLine& options_;
  const GameContent& content_;
  /// Gone with its scene, should something else load one.
  Ref<ScriptedDriver> driver_;
  /// Survives the scene loads between menu and drive.
  Ref<MenuPlayer> player_;
  /// Survives the load of the menu at the end of the tutorial.
  Ref<TutorialPlayer> tutorial_;
  bool through_menu_ = false;
  bool in_tutorial_ = false;
  bool begun_ = false;
};

}  // namespace fm
