#pragma once

#include <filesystem>

namespace fm {

/// The persistent data folder of this installation: saves and the preference database live here.
class DataFolder {
 public:
  /// $XDG_DATA_HOME/furrowmark, else ~/.local/share/furrowmark, else ./furrowmark-data.
  static std::filesystem::path Default();

  /// Makes `folder` the current data folder, creating it (and parents) when missing.
  /// Returns false, with a log line, when it cannot be created.
  static bool Use(const std::filesystem::path& folder);

  /// Goes back to the default folder without creating it.
  static void ResetToDefault();

  /// The folder given to Use (the default until then).
  static const std::filesystem::path& Current();

  /// Current() / name.
  static std::filesystem::path File(const std::string& name);
};

}  // namespace fm
