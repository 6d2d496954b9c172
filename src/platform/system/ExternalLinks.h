#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fm {

/// Opens addresses outside the game (store pages, the privacy policy, the feedback mail) in the
/// system's browser or mail client, never through a shell. Only http, https and mailto addresses
/// are opened; anything else is refused with a log line.
class ExternalLinks {
 public:
  /// True when the address was handed to the system (or, headless, recorded).
  static bool Open(std::string_view address);
  /// Headless runs and tests record addresses instead of opening them.
  static void SetRecordOnly(bool record_only);
  static const std::vector<std::string>& Opened();
  static void ClearOpened();
  static bool IsAllowed(std::string_view address);
  /// Also opens addresses of `scheme` (without its colon; e.g. a store's own), from now on.
  static void AllowScheme(std::string_view scheme);
};

}  // namespace fm
