/*
 * Starts a GET and lets a routine poll for its outcome through a small state shared with the
 * completion callback. The callback holds that state weakly, so an answer that comes after the
 * request object has gone writes nothing. Moving a request hands over the client and handle as
 * well, which leaves one owner to cancel it.
 */
#include "game/ads/crosspromo/CPWebRequest.h"

#include <utility>

#include "platform/net/Http.h"

namespace fm {

CPWebRequest CPWebRequest::Text(const std::string& url, const HttpOptions& options) { return Start(false, url, options); }

CPWebRequest CPWebRequest::Image(const std::string& url, const HttpOptions& options) { return Start(true, url, options); }

CPWebRequest CPWebRequest::Start(bool image, const std::string& url, const HttpOptions& options) {
  CPWebRequest request;
  HttpClient* client = Http::Client();
  // Finished from the start, with an error, so a routine waiting on IsDone ends instead of waiting
  // forever.
  if (client == nullptr) {
    request.state_->done = true;
    request.state_->result.error = "this run has no network client";
    return request;
  }
  std::weak_ptr<State> state = request.state_;
  auto done = [state](const HttpResult& result) {
    if (auto s = state.lock()) {
      s->result = result;
      s->done = true;
    }
  };
  request.client_ = client;
  request.handle_ = image ? client->GetImage(url, done, options) : client->GetText(url, done, options);
  return request;
}

CPWebRequest::CPWebRequest(CPWebRequest&& other) noexcept
    : state_(std::move(other.state_)),
      client_(std::exchange(other.client_, nullptr)),
      handle_(std::exchange(other.handle_, 0)) {
  // IsDone and Result read the state without a null test, so the moved-from object needs one of
  // its own.
  other.state_ = std::make_shared<State>();
}

CPWebRequest::~CPWebRequest() {
  // Only while the client that took the request is still the run's: a gone client took its
  // requests with it.
  if (client_ != nullptr && !state_->done && Http::Client() == client_) client_->Cancel(handle_);
}

}  // namespace fm
