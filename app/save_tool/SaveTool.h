#pragma once

#include <filesystem>
#include <ostream>

#include "game/data/TruckGameData.h"

namespace fm {

/// The file work behind `furrowmark-save`; each operation returns the process exit status.
class SaveTool {
 public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitUsage = 1;
  static constexpr int kExitFile = 2;

  /// Prints the record in `file` as one JSON line on `out`; problems go to `err`.
  static int Show(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

  /// Replaces `file` atomically with `record`, so a failure leaves the old file as it was.
  static int Write(const std::filesystem::path& file, const TruckGameData& record, std::ostream& out,
                   std::ostream& err);
};

}  // namespace fm
