#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/data/TruckGameData.h"

namespace fm {

/// One parsed `furrowmark-save` command line.
class SaveToolCommand {
 public:
  enum class Action { Help, Show, Write };

  /// Parses the arguments after the program name; nothing, with the reason in `why`, on bad usage.
  static std::optional<SaveToolCommand> Parse(std::span<const std::string_view> args, std::string& why);

  static std::string_view Usage();

  Action action = Action::Help;
  std::filesystem::path file;
  /// What `write` stores: a fresh record with the options applied.
  TruckGameData record;
};

}  // namespace fm
