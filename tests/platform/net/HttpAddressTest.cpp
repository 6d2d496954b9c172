/*
 * Checks how a URL is split into scheme and host, and which hosts count as this machine. Both
 * parts come back in lower case, the port is dropped and an IPv6 host keeps its brackets. Text
 * without a scheme yields two empty strings.
 */
#include "platform/net/HttpAddress.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(HttpAddress, SchemeAndHostAreReadAsLibcurlReadsThem) {
  struct Case {
    const char* url;
    const char* scheme;
    const char* host;
    // True for http and https alone; ftp still has its scheme and host read, but is not web.
    bool web;
  };
  const Case cases[] = {
      {"https://collector.example.com/v1/events", "https", "collector.example.com", true},
      {"HTTP://LocalHost:8080/x", "http", "localhost", true},
      {"http://[::1]:9000/", "http", "[::1]", true},
      // What comes before an @ is a user name, not the host.
      {"http://127.0.0.1@example.com/", "http", "example.com", true},
      {"http://127.0.0.1.example.com/", "http", "127.0.0.1.example.com", true},
      {"ftp://127.0.0.1/", "ftp", "127.0.0.1", false},
      {"file:///etc/hostname", "file", "", false},
      {"127.0.0.1:80/path", "", "", false},
      {"://nothing", "", "", false},
      {"", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(HttpAddress::Scheme(c.url), c.scheme);
    EXPECT_EQ(HttpAddress::Host(c.url), c.host);
    EXPECT_EQ(HttpAddress::IsWeb(c.url), c.web);
  }
}

TEST(HttpAddress, OnlyThisMachineIsLoopback) {
  for (const char* host : {"127.0.0.1", "[::1]", "::1", "localhost"}) EXPECT_TRUE(HttpAddress::IsLoopbackHost(host)) << host;
  // The match is on whole names: neither another 127.x address nor a name that merely begins with
  // localhost is accepted.
  for (const char* host : {"127.0.0.2", "localhost.example.com", "example.com", "10.0.0.1", ""}) {
    EXPECT_FALSE(HttpAddress::IsLoopbackHost(host)) << host;
  }
}

}  // namespace
}  // namespace fm
