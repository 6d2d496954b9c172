/*
 * Holds one data folder path for the whole process and builds file paths under it. The first
 * access takes the default from the environment, and Use or ResetToDefault replaces it later. A
 * path that File returned before such a change still points into the old folder.
 */
#include "platform/files/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace fm {

namespace {
std::filesystem::path& Selected() {
  static std::filesystem::path folder = DataFolder::Default();
  return folder;
}
}  // namespace

std::filesystem::path DataFolder::Default() {
  // A relative or empty value is passed over and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "furrowmark";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "furrowmark";
  }
  return std::filesystem::current_path() / "furrowmark-data";
}

bool DataFolder::Use(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder that already exists passes too. On failure the selected folder stays as it was.
  if (error || !std::filesystem::is_directory(folder)) {
    Log::Error("cannot create the data folder ", folder.string(), ": ", error.message());
    return false;
  }
  Selected() = folder;
  return true;
}

void DataFolder::ResetToDefault() { Selected() = Default(); }

const std::filesystem::path& DataFolder::Current() { return Selected(); }

std::filesystem::path DataFolder::File(const std::string& name) { return Selected() / name; }

}  // namespace fm
