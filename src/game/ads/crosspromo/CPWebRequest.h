#pragma once

#include <memory>
#include <string>

#include "platform/net/HttpClient.h"

namespace fm {

/// One GET of the cross-promotion through the run's HTTP client, for a routine to wait on. The
/// request is released when this goes: one still running is cancelled, so a routine stopped
/// mid-download (its placement gone) leaves nothing behind.
class CPWebRequest {
 public:
  static CPWebRequest Text(const std::string& url, const HttpOptions& options);
  /// The answer decoded as an image (off the main thread) into the result's texture.
  static CPWebRequest Image(const std::string& url, const HttpOptions& options);

  CPWebRequest(CPWebRequest&& other) noexcept;
  CPWebRequest& operator=(CPWebRequest&&) = delete;
  CPWebRequest(const CPWebRequest&) = delete;
  ~CPWebRequest();

  bool IsDone() const { return state_->done; }
  /// The outcome once done.
  const HttpResult& Result() const { return state_->result; }

 private:
  struct State {
    bool done = false;
    HttpResult result;
  };
  CPWebRequest() = default;
  static CPWebRequest Start(bool image, const std::string& url, const HttpOptions& options);

  std::shared_ptr<State> state_ = std::make_shared<State>();
  HttpClient* client_ = nullptr;
  HttpClient::Handle handle_ = 0;
};

}  // namespace fm
