#pragma once

#include <memory>
#include <string>

namespace fm {

class Texture;

/// How a request ended.
enum class HttpState {
  Success,
  /// No answer: refused address, unreachable host, TLS failure, timeout, closed connection.
  ConnectionError,
  /// The server answered with a status of 400 or more.
  ProtocolError,
  /// An answer came but could not be used: too large, or an image that does not decode.
  DataProcessingError,
};

/// What a finished request hands to its callback.
struct HttpResult {
  HttpState state = HttpState::ConnectionError;
  /// The status of the final answer (after redirects); 0 when none came.
  long status = 0;
  std::string body;
  /// Empty on success.
  std::string error;
  /// The decoded image (RGBA8) of an image request that succeeded; null otherwise.
  std::shared_ptr<Texture> texture;

  bool Succeeded() const { return state == HttpState::Success; }
};

}  // namespace fm
