#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace fm {

namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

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

void SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return;  // the client went away: nothing more to say
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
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

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = BoundLoopbackSocket(port_);
  if (::listen(listener_, 64) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
    ::close(listener_);
    throw std::runtime_error("listen failed");
  }
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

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
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::Serve(const std::string& path, Response response) {
  std::lock_guard lock(mutex_);
  responses_[path] = std::move(response);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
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
    if (waits[1].revents != 0) return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard lock(mutex_);
    if (stopping_) {
      ::close(connection);
      return;
    }
    ++accepted_;
    connections_.insert(connection);
    workers_.emplace_back([this, connection] { Answer(connection); });
  }
}

void LoopbackHttpServer::Answer(int connection) {
  Request request;
  const bool complete = ReadRequest(connection, request);
  Response response;
  if (complete) {
    response = ResponseFor(request.path);
    std::unique_lock lock(mutex_);
    requests_.push_back(request);
    most_at_once_ = std::max(most_at_once_, ++open_requests_);
    stopping_changed_.wait_for(lock, response.delay, [this] { return stopping_; });
  }
  if (complete && !response.close_without_answer) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    if (!response.without_length) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    SendAll(connection, head);
    SendAll(connection, response.body);
  }
  std::lock_guard lock(mutex_);
  if (complete) {
    --open_requests_;
    if (!response.close_without_answer) ++answers_;
  }
  connections_.erase(connection);
  ::shutdown(connection, SHUT_WR);
  ::close(connection);
}

bool LoopbackHttpServer::ReadRequest(int connection, Request& request) {
  std::string data;
  char buffer[16384];
  auto read_more = [&] {
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) return true;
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
  request.path = request_line.substr(first_space + 1, second_space - first_space - 1);
  while (line_end != std::string::npos) {
    const std::size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    const std::string line = head.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
    const auto colon = line.find(':');
    if (colon != std::string::npos) request.headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
  }

  std::size_t length = 0;
  if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
    try {
      length = static_cast<std::size_t>(std::stoull(it->second));
    } catch (const std::exception&) {
      return false;
    }
  }
  if (auto it = request.headers.find("expect"); it != request.headers.end() && Lower(it->second) == "100-continue") {
    SendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
  }
  request.body = data.substr(head_end + 4);
  while (request.body.size() < length) {
    data.clear();
    if (!read_more()) return false;
    request.body += data;
  }
  request.body.resize(length);
  return true;
}

LoopbackHttpServer::Response LoopbackHttpServer::ResponseFor(const std::string& target) const {
  const std::string path = target.substr(0, target.find('?'));
  std::lock_guard lock(mutex_);
  if (auto it = responses_.find(path); it != responses_.end()) return it->second;
  Response missing;
  missing.status = 404;
  missing.body = "no such path";
  return missing;
}

}  // namespace fm
