#pragma once

#include <cstddef>

namespace fm {

/// Limits of one request.
struct HttpOptions {
  /// The whole request, connecting included.
  double timeout_seconds = 15.0;
  /// A larger answer ends the request with a data processing error.
  std::size_t max_response_bytes = std::size_t{8} << 20;
};

}  // namespace fm
