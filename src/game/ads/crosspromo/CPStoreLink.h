#pragma once

#include <string>
#include <string_view>

namespace fm {

/// Which store links from the feed the game hands to the system: https addresses, and addresses
/// of the store's own scheme when the content names one. The feed comes from outside, so
/// anything else (javascript:, file:, a bare path, a line break smuggled in) is refused.
class CPStoreLink {
 public:
  /// `store_scheme` without its colon, e.g. "market"; empty: https only.
  static bool IsAllowed(std::string_view link, std::string_view store_scheme);
  /// Opens an allowed link with the platform's open-address operation; otherwise logs one line
  /// and opens nothing. True when it was handed on.
  static bool Open(std::string_view link, std::string_view store_scheme);
  /// The link as a log line may show it: control characters escaped, cut after 200 characters.
  static std::string Printable(std::string_view link);
};

}  // namespace fm
