#pragma once

#include <cstddef>
#include <string>

namespace fm {

/// Limits of one request.
struct HttpOptions {
  /// The whole request, connecting included.
  double timeout_seconds = 15.0;
  /// Connecting, or an answer slower than kStallBytesPerSecond for this long, ends the request:
  /// a server that trickles bytes cannot hold it for the whole timeout.
  double stall_seconds = 10.0;
  /// A larger answer ends the request with a data processing error, as soon as it shows.
  std::size_t max_response_bytes = std::size_t{8} << 20;
  /// Only https, redirects included.
  bool https_only = false;
  /// Certificates to trust besides the system's (PEM); empty: the system's only.
  std::string extra_ca_file;

  static constexpr long kStallBytesPerSecond = 100;
};

}  // namespace fm
