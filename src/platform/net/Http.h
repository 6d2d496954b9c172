#pragma once

namespace fm {

class HttpClient;

/// The process-wide HTTP client: the one the newest HttpModule installed.
class Http {
 public:
  /// Installs `client` (not owned); null: the run has no network client.
  static void Use(HttpClient* client);
  /// Null when none is installed (tools, tests without network).
  static HttpClient* Client();
};

}  // namespace fm
