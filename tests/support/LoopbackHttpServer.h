#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "support/TestCertificate.h"

namespace fm {

/// A real HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for tests of the network code: canned
/// answers by path, every request recorded. Each connection gets its own thread and is closed
/// after one answer. Given a certificate, it speaks HTTPS (OpenSSL) instead.
class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    /// Waits this long before answering (cut short when the server stops).
    std::chrono::milliseconds delay{0};
    /// Closes the connection once the request is read, without an answer.
    bool close_without_answer = false;
    /// Sends no Content-Length: the body ends when the connection closes.
    bool without_length = false;
    /// Sends the body one byte at a time with this pause before each (a trickling server).
    std::chrono::milliseconds byte_interval{0};
  };

  struct Request {
    std::string method;
    /// The request target as sent, query included.
    std::string path;
    /// Names in lower case.
    std::map<std::string, std::string> headers;
    std::string body{};
  };

  LoopbackHttpServer();
  /// An HTTPS server presenting `certificate`.
  explicit LoopbackHttpServer(const TestCertificate& certificate);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  /// "http://127.0.0.1:<port>" + path, or https for a server with a certificate.
  std::string Url(std::string_view path) const;
  /// "127.0.0.1:<port>".
  std::string HostAndPort() const;

  /// The answer for `path` (the target without its query) from now on; other paths get a 404.
  void Serve(const std::string& path, Response response);

  std::vector<Request> Requests() const;
  std::size_t RequestCount() const;
  /// Connections accepted, whether or not a whole request came over them.
  std::size_t ConnectionsAccepted() const;
  /// Connections whose TLS handshake failed (the client refused the certificate, say).
  std::size_t HandshakesFailed() const;
  /// Answers written out completely.
  std::size_t AnswersSent() const;
  /// The most requests that were received and not yet answered at one time.
  std::size_t MostAtOnce() const;

  /// A port on 127.0.0.1 where nothing listens.
  static int ClosedPort();

 private:
  struct Channel;

  void Start();
  void AcceptLoop();
  void Answer(int connection);
  bool ReadRequest(Channel& channel, Request& request);
  void SendBody(Channel& channel, const Response& response);
  Response ResponseFor(const std::string& target) const;

  void* tls_ = nullptr;  // the OpenSSL context of an HTTPS server
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::thread acceptor_;

  mutable std::mutex mutex_;
  std::condition_variable stopping_changed_;
  bool stopping_ = false;
  std::map<std::string, Response> responses_;
  std::vector<Request> requests_;
  std::size_t answers_ = 0;
  std::size_t handshakes_failed_ = 0;
  std::size_t accepted_ = 0;
  std::size_t open_requests_ = 0;
  std::size_t most_at_once_ = 0;
  std::set<int> connections_;
  std::vector<std::thread> workers_;
};

}  // namespace fm
