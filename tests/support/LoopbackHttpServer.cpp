/*
 * Serves canned HTTP or HTTPS answers on the loopback interface and records what clients send. An
 * acceptor thread polls the listening socket and a wake pipe, and hands each accepted connection
 * to a worker thread, which does the TLS handshake, reads one request, waits out the configured
 * delay, answers and closes. One mutex guards the answers, the records, the counters and the set
 * of open connections. Stopping sets a flag under that mutex, then wakes blocked reads, delays and
 * the poll before the threads are joined.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace fm {

namespace {

// Tested before each read, so the data held can exceed it by up to one 16 KiB buffer.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

// Port 0 lets the system choose a free port, and getsockname reads back which one it was. The
// caller owns the returned descriptor.
int BoundLoopbackSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("bind on 127.0.0.1 failed");
  }
  port = ntohs(address.sin_port);
  return fd;
}

SSL_CTX* TlsContext(const TestCertificate& certificate) {
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (context == nullptr) throw std::runtime_error("TLS context failed");
  BIO* cert_bio = BIO_new_mem_buf(certificate.certificate.data(), static_cast<int>(certificate.certificate.size()));
  BIO* key_bio = BIO_new_mem_buf(certificate.key.data(), static_cast<int>(certificate.key.size()));
  X509* cert = PEM_read_bio_X509(cert_bio, nullptr, nullptr, nullptr);
  EVP_PKEY* key = PEM_read_bio_PrivateKey(key_bio, nullptr, nullptr, nullptr);
  // The certificate goes in before the key so that OpenSSL can reject a key that does not match
  // it. The context holds its own references, so both objects are freed below on success as well
  // as on failure.
  const bool ok = cert != nullptr && key != nullptr && SSL_CTX_use_certificate(context, cert) == 1 &&
                  SSL_CTX_use_PrivateKey(context, key) == 1;
  X509_free(cert);
  EVP_PKEY_free(key);
  BIO_free(cert_bio);
  BIO_free(key_bio);
  if (!ok) {
    SSL_CTX_free(context);
    throw std::runtime_error("TLS certificate not usable");
  }
  return context;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char above 127 may have, hence the
  // cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Text of blanks alone gives an empty string; without this exit substr would throw on npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace

/// One connection, plain or TLS.
struct LoopbackHttpServer::Channel {
  int fd = -1;
  SSL* ssl = nullptr;

  // Frees the TLS state but not the descriptor, which Answer closes itself.
  ~Channel() {
    if (ssl != nullptr) SSL_free(ssl);
  }
  /// Bytes read; 0 at the end, below 0 on failure.
  long Read(char* buffer, std::size_t size) {
    for (;;) {
      if (ssl != nullptr) {
        const int got = SSL_read(ssl, buffer, static_cast<int>(size));
        // Over TLS an orderly end also comes back as -1; ReadRequest treats zero and negative
        // results alike.
        return got > 0 ? got : -1;
      }
      const ssize_t got = ::recv(fd, buffer, size, 0);
      if (got < 0 && errno == EINTR) continue;
      return static_cast<long>(got);
    }
  }
  /// False once the client has gone away.
  bool Send(std::string_view bytes) {
    // A send may take just part of the bytes, so the rest is offered again until none is left.
    while (!bytes.empty()) {
      long sent = 0;
      if (ssl != nullptr) {
        sent = SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
      } else {
        // MSG_NOSIGNAL turns a vanished client into an error return instead of a SIGPIPE that
        // would end the process.
        sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
      }
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }
};

LoopbackHttpServer::LoopbackHttpServer() { Start(); }

LoopbackHttpServer::LoopbackHttpServer(const TestCertificate& certificate) {
  // OpenSSL writes with write(), which raises SIGPIPE at a client that has gone: let it fail instead.
  std::signal(SIGPIPE, SIG_IGN);
  // Set before Start, because the threads it launches read tls_ without a lock to choose between
  // plain and TLS.
  tls_ = TlsContext(certificate);
  Start();
}

void LoopbackHttpServer::Start() {
  listener_ = BoundLoopbackSocket(port_);
  if (::listen(listener_, 64) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
    ::close(listener_);
    throw std::runtime_error("listen failed");
  }
  // Started last, once the listener and the pipe it polls exist.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

// The order matters: the flag is set first, so a connection accepted later is turned away, and
// those already registered are shut down. The acceptor is joined before the workers because it is
// the thread that adds to workers_. The mutex is released before joining, since finishing workers
// need it.
LoopbackHttpServer::~LoopbackHttpServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Wakes connections blocked in a read; each closes its own socket.
    for (int connection : connections_) ::shutdown(connection, SHUT_RDWR);
  }
  stopping_changed_.notify_all();
  const char wake = 1;
  [[maybe_unused]] const ssize_t written = ::write(wake_[1], &wake, 1);
  acceptor_.join();
  for (std::thread& worker : workers_) worker.join();
  ::close(listener_);
  ::close(wake_[0]);
  ::close(wake_[1]);
  if (tls_ != nullptr) SSL_CTX_free(static_cast<SSL_CTX*>(tls_));
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return std::string(tls_ != nullptr ? "https://" : "http://") + HostAndPort() + std::string(path);
}

std::string LoopbackHttpServer::HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::size_t LoopbackHttpServer::HandshakesFailed() const {
  std::lock_guard lock(mutex_);
  return handshakes_failed_;
}

void LoopbackHttpServer::Serve(const std::string& path, Response response) {
  std::lock_guard lock(mutex_);
  // Replaces an earlier answer for the path; a request already being answered keeps its own copy.
  responses_[path] = std::move(response);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
  // The copy is made under the lock, so the caller can examine it while workers go on recording.
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t LoopbackHttpServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

std::size_t LoopbackHttpServer::ConnectionsAccepted() const {
  std::lock_guard lock(mutex_);
  return accepted_;
}

std::size_t LoopbackHttpServer::AnswersSent() const {
  std::lock_guard lock(mutex_);
  return answers_;
}

std::size_t LoopbackHttpServer::MostAtOnce() const {
  std::lock_guard lock(mutex_);
  return most_at_once_;
}

int LoopbackHttpServer::ClosedPort() {
  // Bound and closed again without listening: connections to it are refused.
  int port = 0;
  ::close(BoundLoopbackSocket(port));
  return port;
}

void LoopbackHttpServer::AcceptLoop() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The pipe is looked at before the listener, so a stop wins over a waiting connection.
    if (waits[1].revents != 0) return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard lock(mutex_);
    // The destructor may have run its shutdown pass between the accept and this lock. Such a
    // connection would be missed there, and its worker could block in a read and hold up the join.
    if (stopping_) {
      ::close(connection);
      return;
    }
    ++accepted_;
    connections_.insert(connection);
    // The handshake and reading happen in the worker, so a slow client does not delay the next
    // accept.
    workers_.emplace_back([this, connection] { Answer(connection); });
  }
}

void LoopbackHttpServer::Answer(int connection) {
  Channel channel;
  channel.fd = connection;
  bool handshake = true;
  if (tls_ != nullptr) {
    channel.ssl = SSL_new(static_cast<SSL_CTX*>(tls_));
    handshake = channel.ssl != nullptr && SSL_set_fd(channel.ssl, connection) == 1 && SSL_accept(channel.ssl) == 1;
    if (!handshake) {
      ERR_clear_error();
      std::lock_guard lock(mutex_);
      ++handshakes_failed_;
    }
  }
  Request request;
  const bool complete = handshake && ReadRequest(channel, request);
  Response response;
  if (complete) {
    // Called before the lock is taken because ResponseFor locks the same non-recursive mutex.
    response = ResponseFor(request.path);
    std::unique_lock lock(mutex_);
    // Recorded before the delay, so a test can see a request that is still waiting for its answer.
    requests_.push_back(request);
    // Two requests with overlapping delays raise the open count to 2, and the maximum keeps that
    // value after both are done.
    most_at_once_ = std::max(most_at_once_, ++open_requests_);
    // The wait releases the mutex, letting other connections proceed. A stop ends the delay early,
    // but the answer is still attempted.
    stopping_changed_.wait_for(lock, response.delay, [this] { return stopping_; });
  }
  if (complete && !response.close_without_answer) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    if (!response.without_length) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    // Tells the client not to reuse the connection; without a Content-Length the close is also
    // what marks the end of the body.
    head += "Connection: close\r\n\r\n";
    if (channel.Send(head)) SendBody(channel, response);
    if (channel.ssl != nullptr) SSL_shutdown(channel.ssl);
  }
  std::lock_guard lock(mutex_);
  if (complete) {
    --open_requests_;
    if (!response.close_without_answer) ++answers_;
  }
  // Erasing and closing happen under one lock. Otherwise the destructor could shut down a
  // descriptor number that had been closed and given to something else.
  connections_.erase(connection);
  ::shutdown(connection, SHUT_WR);
  ::close(connection);
}

void LoopbackHttpServer::SendBody(Channel& channel, const Response& response) {
  if (response.byte_interval.count() <= 0) {
    channel.Send(response.body);
    return;
  }
  // The pause comes before each byte: five bytes at 100 ms take about half a second. A stop during
  // a pause cuts the body short.
  for (char byte : response.body) {
    std::unique_lock lock(mutex_);
    if (stopping_changed_.wait_for(lock, response.byte_interval, [this] { return stopping_; })) return;
    // Released before sending, so a client that does not read cannot block the whole server.
    lock.unlock();
    if (!channel.Send(std::string_view(&byte, 1))) return;
  }
}

// Fills the request and returns true once headers and body are complete. An early close, overlong
// headers, a malformed request line or an unreadable length returns false, and the connection then
// closes without an answer or a record.
bool LoopbackHttpServer::ReadRequest(Channel& channel, Request& request) {
  std::string data;
  char buffer[16384];
  auto read_more = [&] {
    const long got = channel.Read(buffer, sizeof buffer);
    if (got <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(got));
    return true;
  };

  std::size_t head_end = std::string::npos;
  while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaxHeaderBytes || !read_more()) return false;
  }

  const std::string head = data.substr(0, head_end);
  std::size_t line_end = head.find("\r\n");
  const std::string request_line = head.substr(0, line_end);
  const auto first_space = request_line.find(' ');
  const auto second_space = request_line.find(' ', first_space + 1);
  if (first_space == std::string::npos || second_space == std::string::npos) return false;
  request.method = request_line.substr(0, first_space);
  // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so six characters from 4 give "/a?b=1".
  request.path = request_line.substr(first_space + 1, second_space - first_space - 1);
  // Each pass starts two characters after the last line break. The final header has no break of
  // its own, as the head was cut before it, so npos takes the rest and ends the loop. A repeated
  // name keeps its last value.
  while (line_end != std::string::npos) {
    const std::size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    const std::string line = head.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
    const auto colon = line.find(':');
    if (colon != std::string::npos) request.headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
  }

  // Without a Content-Length the body is taken as empty.
  std::size_t length = 0;
  if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
    try {
      length = static_cast<std::size_t>(std::stoull(it->second));
    } catch (const std::exception&) {
      return false;
    }
  }
  // Clients that send this header hold the body back until told to continue, so the interim reply
  // goes out before the body is read.
  if (auto it = request.headers.find("expect"); it != request.headers.end() && Lower(it->second) == "100-continue") {
    channel.Send("HTTP/1.1 100 Continue\r\n\r\n");
  }
  // The reads for the headers may already have brought in part of the body, or all of it.
  request.body = data.substr(head_end + 4);
  while (request.body.size() < length) {
    data.clear();
    if (!read_more()) return false;
    request.body += data;
  }
  // Drops bytes received beyond the declared length.
  request.body.resize(length);
  return true;
}

LoopbackHttpServer::Response LoopbackHttpServer::ResponseFor(const std::string& target) const {
  // "/a?b=1" looks up "/a"; with no question mark find gives npos and the whole target is used.
  const std::string path = target.substr(0, target.find('?'));
  std::lock_guard lock(mutex_);
  if (auto it = responses_.find(path); it != responses_.end()) return it->second;
  Response missing;
  missing.status = 404;
  missing.body = "no such path";
  return missing;
}

}  // namespace fm
