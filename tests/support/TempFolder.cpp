/*
 * Makes a uniquely named directory with mkdtemp and deletes its tree in the destructor, where
 * removal errors are swallowed rather than thrown.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fm {

TempFolder::TempFolder() {
  // mkdtemp overwrites the X's in place, so this string ends up holding the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "furrowmark-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace fm
