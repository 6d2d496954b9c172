#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace fm {

class Engine;

/// The game's content settings from data/content, and the scenes and templates built from them.
class GameContent {
 public:
  /// The content folder of this build (the source tree's data/content).
  static std::filesystem::path DefaultFolder();

  /// Reads game.json in `folder`. A missing file, bad JSON or a value of the wrong type is logged
  /// (naming the file and key) and the default is kept.
  static GameContent Load(const std::filesystem::path& folder);

  /// Registers the named layers, the scenes and the object templates with `engine`.
  void Register(Engine& engine) const;

  /// Cash of a newly created game data file.
  int starting_cash = 500;
  /// Named object layers (name to number).
  std::map<std::string, int> layers{{"Vehicles", 12}};
};

}  // namespace fm
