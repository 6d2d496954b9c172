#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpOptions.h"
#include "platform/net/HttpResult.h"

namespace fm {

/// HTTP and HTTPS requests that run while the game goes on. Nothing happens between calls: Poll,
/// called once a frame on the main thread (see HttpModule), moves the transfers on and calls back
/// the ones that finished, so a callback never runs inside the call that started its request.
/// Only http and https addresses are fetched (https alone when the options say so), redirects
/// only to those, with TLS peers verified. Images are decoded on a thread of their own and
/// delivered, as textures, by a later poll.
class HttpClient {
 public:
  using Handle = std::uint64_t;
  using Done = std::function<void(const HttpResult&)>;

  HttpClient();
  /// Cancels every request still running; none of them calls back.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// A GET whose answer is text in the result's body.
  Handle GetText(const std::string& url, Done done, const HttpOptions& options = {});
  /// A GET whose answer is decoded as an image into the result's texture, off the main thread.
  Handle GetImage(const std::string& url, Done done, const HttpOptions& options = {});
  Handle Post(const std::string& url, std::string body, const std::string& content_type, Done done,
              const HttpOptions& options = {});

  /// Drops a request; its callback will not be called. False when it is unknown or already delivered.
  bool Cancel(Handle handle);

  /// Moves the transfers on and calls back those that finished (and requests refused since the last poll).
  void Poll();

  /// Requests neither delivered nor cancelled yet.
  std::size_t Pending() const;

 private:
  struct Impl;
  enum class Kind { Text, Image, Post };

  Handle Start(Kind kind, const std::string& url, std::string body, const std::string& content_type, Done done,
               const HttpOptions& options);

  std::unique_ptr<Impl> impl_;
};

}  // namespace fm
