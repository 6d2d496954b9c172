/*
 * Splits and classifies addresses by text alone, without any network access. Scheme is a strict
 * check of its own and IsWeb builds on it, while Host leaves the parsing to libcurl.
 */
#include "platform/net/HttpAddress.h"

#include <curl/curl.h>

#include <cctype>

namespace fm {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string HttpAddress::Scheme(std::string_view url) {
  const auto end = url.find("://");
  if (end == std::string_view::npos || end == 0) return {};
  const std::string_view scheme = url.substr(0, end);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  }
  return Lower(scheme);
}

bool HttpAddress::IsWeb(std::string_view url) {
  const std::string scheme = Scheme(url);
  return scheme == "http" || scheme == "https";
}

std::string HttpAddress::Host(std::string_view url) {
  // libcurl's own parser, so that the host checked is the host it will connect to.
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return {};
  std::string host;
  char* part = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part != nullptr) {
    host = Lower(part);
  }
  // Reached on success and failure alike; curl_free accepts the null left by a failed parse.
  curl_free(part);
  curl_url_cleanup(parsed);
  return host;
}

bool HttpAddress::IsLoopbackHost(std::string_view host) {
  return host == "127.0.0.1" || host == "[::1]" || host == "::1" || host == "localhost";
}

}  // namespace fm
