#pragma once

#include <string>
#include <string_view>

namespace fm {

/// What the network code checks of an address before it uses it.
class HttpAddress {
 public:
  /// The scheme before "://", in lower case; empty when the text has none.
  static std::string Scheme(std::string_view url);
  /// True for http and https addresses.
  static bool IsWeb(std::string_view url);
  /// The host as libcurl reads it, in lower case (IPv6 in brackets); empty when it does not parse.
  static std::string Host(std::string_view url);
  /// 127.0.0.1, ::1 or localhost: hosts that plain http may reach without leaving the machine.
  static bool IsLoopbackHost(std::string_view host);
};

}  // namespace fm
