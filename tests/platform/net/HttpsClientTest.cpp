/*
 * Runs the HTTP client for real against two loopback servers, one with a certificate and one
 * without, and checks which answers come through and which end in an error. The fixture writes the
 * server's certificate to a temporary file, and options that name this file make the client accept
 * that server. Requests complete through a callback while the engine runs frames, so each test has
 * to keep calling RunFrame: the fixture's Get does so until the result is there, and the
 * cancellation test drives its own frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpModule.h"
#include "platform/render/Texture.h"
#include "support/LoopbackHttpServer.h"
#include "support/PromoFeed.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"

namespace fm {
namespace {

using namespace std::chrono_literals;

/// The client against a loopback HTTPS server whose certificate is made for the test.
class HttpsClientTest : public ::testing::Test {
 protected:
  // The certificate the server presents is also the one written to ca.pem, so `trusted` accepts
  // exactly this server without touching the system's store.
  HttpsClientTest() : certificate(TestCertificate::Loopback()), server(certificate) {
    certificate.WriteCertificate(folder.Path() / "ca.pem");
    trusted.extra_ca_file = (folder.Path() / "ca.pem").string();
  }

  // Turns the asynchronous request into a blocking one. The callback copies the result into a
  // local, and the loop runs frames until that local is filled.
  HttpResult Get(const std::string& url, const HttpOptions& options, bool image = false) {
    std::optional<HttpResult> result;
    auto done = [&result](const HttpResult& r) { result = r; };
    if (image) {
      http.Client().GetImage(url, done, options);
    } else {
      http.Client().GetText(url, done, options);
    }
    // The limit is wall-clock time because the network and the server do not follow the engine's
    // frames. When it runs out, the test fails and gets a default HttpResult instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!result && std::chrono::steady_clock::now() < deadline) {
      engine.RunFrame();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(result.has_value()) << "the request never completed";
    return result.value_or(HttpResult{});
  }

  // Members are built in this order and destroyed in reverse: the certificate must exist before
  // the server that takes it, and the engine must outlive the HTTP module that refers to it.
  TempFolder folder;
  TestCertificate certificate;
  LoopbackHttpServer server;
  LoopbackHttpServer plain;
  Engine engine;
  HttpModule http{engine};
  HttpOptions trusted;
};

TEST_F(HttpsClientTest, AnHttpsServerIsReachedOnlyWhenItsCertificateIsTrusted) {
  server.Serve("/hello", {.body = "hello, field"});
  HttpOptions https_only = trusted;
  https_only.https_only = true;
  HttpOptions missing_file = trusted;
  missing_file.extra_ca_file = (folder.Path() / "nowhere.pem").string();
  struct Case {
    const char* name;
    HttpOptions options;
    HttpState state;
  };
  const Case cases[] = {
      {"trusted through the extra file", trusted, HttpState::Success},
      {"https only", https_only, HttpState::Success},
      {"the system's certificates alone", HttpOptions{}, HttpState::ConnectionError},
      {"an extra file that is not there", missing_file, HttpState::ConnectionError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResult result = Get(server.Url("/hello"), c.options);
    EXPECT_EQ(result.state, c.state) << result.error;
    EXPECT_EQ(result.body, c.state == HttpState::Success ? "hello, field" : "");
  }
  // Four requests were made but only two arrived: a client that rejects the certificate breaks off
  // the handshake before it sends any HTTP.
  EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(HttpsClientTest, HttpsOnlyRequestsNeverLeaveHttps) {
  plain.Serve("/hello", {.body = "in the clear"});
  // The first hop is valid HTTPS, so only a check on the redirect's target can stop this one. The
  // 301 below stays on HTTPS and shows that redirects as such still work.
  server.Serve("/to-http", {.status = 302, .headers = {{"Location", plain.Url("/hello")}}});
  server.Serve("/to-https", {.status = 301, .headers = {{"Location", server.Url("/hello")}}});
  server.Serve("/hello", {.body = "hello"});
  HttpOptions options = trusted;
  options.https_only = true;
  EXPECT_EQ(Get(plain.Url("/hello"), options).state, HttpState::ConnectionError);
  EXPECT_EQ(Get(server.Url("/to-http"), options).state, HttpState::ConnectionError);
  const HttpResult followed = Get(server.Url("/to-https"), options);
  EXPECT_EQ(followed.state, HttpState::Success);
  EXPECT_EQ(followed.body, "hello");
  // An error state alone could also come after contact. The zero count proves that neither the
  // direct request nor the redirect reached the plain server.
  EXPECT_EQ(plain.RequestCount(), 0u);
}

TEST_F(HttpsClientTest, AnAnswerThatTricklesIsCutByTheStallLimitBeforeTheTimeout) {
  // 200 bytes at one per 500 ms take about 100 s, which is less than the 120 s timeout, so only
  // the stall limit can end this request with an error. The search for "slow" below confirms which
  // limit it was.
  server.Serve("/trickle", {.body = std::string(200, 'x'), .byte_interval = 500ms});
  HttpOptions options = trusted;
  options.timeout_seconds = 120.0;
  options.stall_seconds = 1.0;
  const HttpResult result = Get(server.Url("/trickle"), options);
  EXPECT_EQ(result.state, HttpState::ConnectionError);
  EXPECT_NE(result.error.find("slow"), std::string::npos) << result.error;
}

TEST_F(HttpsClientTest, ImagesWiderOrTallerThanTheLimitAreRefusedFromTheirHeader) {
  struct Case {
    int width;
    int height;
    HttpState state;
  };
  // The limit is 4096 for each side, not for the area: 4097x1 has few pixels and is still refused.
  const Case cases[] = {
      {4096, 1, HttpState::Success},
      {1, 4096, HttpState::Success},
      {4097, 1, HttpState::DataProcessingError},
      {1, 4097, HttpState::DataProcessingError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Four bytes per pixel. The cast comes first so that the whole product is computed as size_t.
    const std::vector<unsigned char> pixels(static_cast<std::size_t>(c.width) * c.height * 4, 200);
    server.Serve("/picture.png", {.body = PngOf(c.width, c.height, pixels)});
    const HttpResult result = Get(server.Url("/picture.png"), trusted, true);
    EXPECT_EQ(result.state, c.state) << result.error;
    if (c.state == HttpState::Success) {
      // An assertion, because the lines below dereference the texture.
      ASSERT_NE(result.texture, nullptr);
      EXPECT_EQ(result.texture->Width(), c.width);
      EXPECT_EQ(result.texture->Height(), c.height);
    } else {
      EXPECT_EQ(result.texture, nullptr);
      EXPECT_NE(result.error.find("too large"), std::string::npos) << result.error;
    }
  }
}

TEST_F(HttpsClientTest, ACancelledImageIsNeverDeliveredEvenWhenItsDecodingWasUnderWay) {
  server.Serve("/big.png", {.body = PromoPicture(2048, 2048, 1)});
  int calls = 0;
  const auto handle = http.Client().GetImage(server.Url("/big.png"), [&](const HttpResult&) { ++calls; }, trusted);
  // Until the answer has come in whole and its decoding has started.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (server.AnswersSent() == 0 && std::chrono::steady_clock::now() < deadline) {
    engine.RunFrame();
    std::this_thread::sleep_for(1ms);
  }
  // A few frames let the client take in the answer and start on the picture. It is 2048x2048 so
  // that decoding outlasts them; had the callback already run, cancelling would prove nothing.
  for (int i = 0; i < 5; ++i) engine.RunFrame();
  EXPECT_EQ(calls, 0) << "decoded so soon: the test shows nothing";
  EXPECT_TRUE(http.Client().Cancel(handle));
  EXPECT_EQ(http.Client().Pending(), 0u);
  // Gives decoding that was under way time to finish. The frames after it are where a late result
  // would be delivered if Cancel had not dropped it.
  std::this_thread::sleep_for(500ms);
  for (int i = 0; i < 5; ++i) engine.RunFrame();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace fm
