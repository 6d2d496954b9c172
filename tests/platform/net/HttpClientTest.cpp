/*
 * Runs the HTTP client against a small server in the same process, over real loopback connections.
 * A test tells the server what to answer, starts a request, and runs engine frames until the
 * callback has stored a result; the one test that owns a separate client calls Poll itself. Both
 * ends are then checked: the state, status, body or texture that the caller gets, and the requests
 * or connections that the server counted. Requests refused locally also finish through the
 * callback in a later frame, so callers handle a single path.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/net/Http.h"
#include "platform/net/HttpModule.h"
#include "platform/render/Texture.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"

namespace fm {
namespace {

using namespace std::chrono_literals;
using Response = LoopbackHttpServer::Response;

std::string Png(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
  std::string png;
  // A lambda without captures can be passed as the C callback, so the target string travels
  // through the context pointer. Each chunk is appended, and the last argument is the row stride
  // for tightly packed pixels.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
      &png, width, height, channels, pixels.data(), width * channels);
  return png;
}

class HttpClientTest : public ::testing::Test {
 protected:
  /// Runs frames until `done` holds; false when the (generous) wall-clock deadline passes first.
  bool RunUntil(const std::function<bool()>& done) {
    // A steady clock keeps the deadline right even if the system time is changed during the run.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.RunFrame();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  /// Starts a request through `start` and runs frames until it completes.
  HttpResult Await(const std::function<void(HttpClient::Done)>& start) {
    std::optional<HttpResult> result;
    start([&result](const HttpResult& r) { result = r; });
    // A fatal ASSERT cannot be used in a function that returns a value, so a timeout is recorded
    // here and a default result is returned for the caller's own checks.
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); })) << "the request never completed";
    return result.value_or(HttpResult{});
  }

  HttpResult GetText(const std::string& url, const HttpOptions& options = {}) {
    // Capturing by reference is enough because Await calls this lambda before it returns.
    return Await([&](HttpClient::Done done) { client.GetText(url, std::move(done), options); });
  }

  HttpResult GetImage(const std::string& url) {
    return Await([&](HttpClient::Done done) { client.GetImage(url, std::move(done)); });
  }

  // The order of these members matters. The module is built from the engine, the client reference
  // comes from the module, and destruction runs backwards, so the client is gone before the engine
  // and the server.
  LoopbackHttpServer server;
  Engine engine;
  HttpModule http{engine};
  HttpClient& client = http.Client();
};

TEST_F(HttpClientTest, TextGetDeliversTheAnswer) {
  server.Serve("/hello", {.status = 200, .headers = {{"Content-Type", "text/plain"}}, .body = "hello, field"});
  // The server matches on the path without the query, but records the request with it, which is
  // how the test sees that the query was sent.
  const HttpResult result = GetText(server.Url("/hello?lang=en"));
  EXPECT_EQ(result.state, HttpState::Success);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, "hello, field");
  EXPECT_EQ(result.error, "");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/hello?lang=en");
  EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, PostSendsItsBodyAndContentType) {
  server.Serve("/collect", {.status = 201, .body = "stored"});
  // Longer than libcurl's threshold for asking "100 Continue" first.
  const std::string body = "[" + std::string(5000, '7') + "]";
  const HttpResult result = Await(
      [&](HttpClient::Done done) { client.Post(server.Url("/collect"), body, "application/json", std::move(done)); });
  EXPECT_EQ(result.state, HttpState::Success);
  EXPECT_EQ(result.status, 201);
  EXPECT_EQ(result.body, "stored");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  // The server keeps header names in lower case, and at() throws if the header never came.
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
  EXPECT_EQ(requests[0].body, body);
}

// Separates two kinds of failure. If the server answered with an error status, the status and body
// are kept for the caller; if no answer came at all, the status is 0 and the body is empty. Both
// carry an error text.
TEST_F(HttpClientTest, FailuresReportTheirState) {
  server.Serve("/broken", {.status = 500, .body = "oops"});
  server.Serve("/hang-up", {.close_without_answer = true});
  struct Case {
    const char* name;
    std::string url;
    HttpState state;
    long status;
    std::string body;
  };
  const Case cases[] = {
      {"unknown path", server.Url("/missing"), HttpState::ProtocolError, 404, "no such path"},
      {"server error", server.Url("/broken"), HttpState::ProtocolError, 500, "oops"},
      {"closed without an answer", server.Url("/hang-up"), HttpState::ConnectionError, 0, ""},
      {"nothing listening",
       "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/hello",
       HttpState::ConnectionError, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResult result = GetText(c.url);
    EXPECT_EQ(result.state, c.state);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.body, c.body);
    EXPECT_NE(result.error, "");
    EXPECT_EQ(result.texture, nullptr);
  }
}

TEST_F(HttpClientTest, ImagesDecodeToRgbaTextures) {
  // Six pixels of four bytes, with differing alpha values so that a lost or premultiplied alpha
  // would show.
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                          10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  const std::vector<std::uint8_t> rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  server.Serve("/rgba.png", {.body = Png(3, 2, 4, rgba)});
  server.Serve("/rgb.png", {.body = Png(2, 2, 3, rgb)});
  struct Case {
    const char* path;
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
  };
  const Case cases[] = {
      {"/rgba.png", 3, 2, rgba},
      {"/rgb.png", 2, 2, {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResult result = GetImage(server.Url(c.path));
    ASSERT_EQ(result.state, HttpState::Success) << result.error;
    ASSERT_NE(result.texture, nullptr);
    EXPECT_EQ(result.texture->Width(), c.width);
    EXPECT_EQ(result.texture->Height(), c.height);
    EXPECT_EQ(result.texture->Pixels(), c.pixels);
  }
}

TEST_F(HttpClientTest, AnswersThatCannotBeUsedAreDataProcessingErrors) {
  const std::string png = Png(2, 2, 3, std::vector<std::uint8_t>(12, 200));
  // Read from the default options, so the oversized bodies below follow along if the default
  // changes.
  const std::size_t kDefaultCap = HttpOptions{}.max_response_bytes;
  server.Serve("/garbage.png", {.body = "these bytes are no picture"});
  // Half of a valid PNG begins with a correct signature, so this reaches further into decoding
  // than the garbage does.
  server.Serve("/cut.png", {.body = png.substr(0, png.size() / 2)});
  server.Serve("/1001", {.body = std::string(1001, 'x')});
  // Without a length header the client cannot refuse up front and has to count the bytes as they
  // arrive.
  server.Serve("/1001-unsized", {.body = std::string(1001, 'x'), .without_length = true});
  server.Serve("/over-default", {.body = std::string(kDefaultCap + 1, 'x')});
  server.Serve("/over-default-unsized", {.body = std::string(kDefaultCap + 1, 'x'), .without_length = true});
  server.Serve("/missing.png", {.status = 404, .body = "these bytes are no picture either"});
  HttpOptions small;
  // The bodies of 1001 bytes are one over this cap, which pins the limit to the byte.
  small.max_response_bytes = 1000;

  struct Case {
    const char* path;
    bool image;
    HttpOptions options;
    HttpState state;
  };
  const Case cases[] = {
      {"/garbage.png", true, {}, HttpState::DataProcessingError},
      {"/cut.png", true, {}, HttpState::DataProcessingError},
      {"/1001", false, small, HttpState::DataProcessingError},
      {"/1001-unsized", false, small, HttpState::DataProcessingError},
      {"/over-default", false, {}, HttpState::DataProcessingError},
      {"/over-default-unsized", false, {}, HttpState::DataProcessingError},
      // An error answer is reported as such, not as an image that failed to decode.
      {"/missing.png", true, {}, HttpState::ProtocolError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResult result = Await([&](HttpClient::Done done) {
      if (c.image) {
        client.GetImage(server.Url(c.path), std::move(done), c.options);
      } else {
        client.GetText(server.Url(c.path), std::move(done), c.options);
      }
    });
    EXPECT_EQ(result.state, c.state);
    EXPECT_NE(result.error, "");
    EXPECT_EQ(result.texture, nullptr);
  }

  // The cap is inclusive: exactly 1000 bytes still succeed.
  server.Serve("/1000", {.body = std::string(1000, 'x')});
  const HttpResult at_the_cap = GetText(server.Url("/1000"), small);
  EXPECT_EQ(at_the_cap.state, HttpState::Success);
  EXPECT_EQ(at_the_cap.body.size(), 1000u);
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched) {
  server.Serve("/hello", {.body = "hello"});
  const std::string port = std::to_string(server.Port());
  // Where an address has a port, it is the server's own, so a client that did dial it would
  // probably be noticed by the request count at the end.
  const std::string urls[] = {
      "ftp://127.0.0.1:" + port + "/hello",
      "file:///etc/hostname",
      "gopher://127.0.0.1:" + port + "/hello",
      "127.0.0.1:" + port + "/hello",
      "",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    // Created anew for each address, so the message must be logged for this one and cannot be left
    // over from an earlier round.
    LogCapture log;
    std::optional<HttpResult> got;
    std::optional<HttpResult> posted;
    client.GetText(url, [&](const HttpResult& r) { got = r; });
    client.Post(url, "{}", "application/json", [&](const HttpResult& r) { posted = r; });
    EXPECT_FALSE(got.has_value()) << "called back inside the call that asked";
    // One frame is enough, because a refused request waits for nothing on the network.
    engine.RunFrame();
    ASSERT_TRUE(got.has_value());
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(got->state, HttpState::ConnectionError);
    EXPECT_EQ(posted->state, HttpState::ConnectionError);
    EXPECT_TRUE(log.Contains("only http and https"));
  }
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToWebAddresses) {
  server.Serve("/hello", {.body = "hello"});
  server.Serve("/moved", {.status = 302, .headers = {{"Location", server.Url("/hello")}}});
  server.Serve("/to-file", {.status = 302, .headers = {{"Location", "file:///etc/hostname"}}});
  // The target is the server's own port, so following it would show up as an extra connection.
  server.Serve("/to-ftp",
               {.status = 302, .headers = {{"Location", "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/"}}});

  const HttpResult followed = GetText(server.Url("/moved"));
  EXPECT_EQ(followed.state, HttpState::Success);
  EXPECT_EQ(followed.body, "hello");
  for (const char* path : {"/to-file", "/to-ftp"}) {
    SCOPED_TRACE(path);
    const HttpResult result = GetText(server.Url(path));
    // A refused redirect counts as a connection error, although the server did answer with a 302.
    EXPECT_EQ(result.state, HttpState::ConnectionError);
    EXPECT_EQ(result.body, "");
  }
  // Two connections for /moved and its target, and one each for /to-file and /to-ftp, make four.
  EXPECT_EQ(server.ConnectionsAccepted(), 4u);  // the ftp address was never dialled
}

TEST_F(HttpClientTest, ASlowAnswerTimesOut) {
  // The delay is far longer than the timeout of half a second, so the answer cannot win the race.
  server.Serve("/slow", {.body = "late", .delay = 60s});
  HttpOptions options;
  options.timeout_seconds = 0.5;
  const HttpResult result = GetText(server.Url("/slow"), options);
  EXPECT_EQ(result.state, HttpState::ConnectionError);
  EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

// Cancels requests at three stages: one the server has already received, one that has not had a
// frame to start in, and one refused locally whose callback is still due.
TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
  server.Serve("/hello", {.body = "hello"});
  server.Serve("/slow", {.body = "late", .delay = 60s});
  int cancelled_calls = 0;
  auto count = [&](const HttpResult&) { ++cancelled_calls; };

  const auto in_flight = client.GetText(server.Url("/slow"), count);
  // Waits until the server has seen the request, since otherwise it could be cancelled before it
  // was ever sent.
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 1; }));
  const auto not_started = client.GetText(server.Url("/hello"), count);
  const auto refused = client.GetText("ftp://127.0.0.1/", count);
  EXPECT_TRUE(client.Cancel(in_flight));
  EXPECT_TRUE(client.Cancel(not_started));
  EXPECT_TRUE(client.Cancel(refused));
  // Cancelling succeeds once; a request that is already gone gives false.
  EXPECT_FALSE(client.Cancel(in_flight));
  EXPECT_EQ(client.Pending(), 0u);

  // A request made after the cancelled ones completes; by then they would have too.
  const HttpResult later = GetText(server.Url("/hello"));
  EXPECT_EQ(later.state, HttpState::Success);
  // One more frame gives a wrongly kept callback another chance to run before the count is
  // checked.
  engine.RunFrame();
  EXPECT_EQ(cancelled_calls, 0);
  EXPECT_FALSE(client.Cancel(not_started));
}

TEST_F(HttpClientTest, DestroyingTheClientDropsEveryRequest) {
  server.Serve("/slow", {.body = "late", .delay = 60s});
  // A client of its own, not tied to the engine, so the test can destroy it and has to call Poll
  // to move its requests along.
  auto own = std::make_unique<HttpClient>();
  int calls = 0;
  auto count = [&](const HttpResult&) { ++calls; };
  own->GetText(server.Url("/slow"), count);
  own->GetImage(server.Url("/slow"), count);
  own->Post(server.Url("/slow"), "[]", "application/json", count);
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  // All three kinds of request must have reached the server, so that the client is destroyed while
  // they are truly under way.
  while (server.RequestCount() < 3 && std::chrono::steady_clock::now() < deadline) {
    own->Poll();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(server.RequestCount(), 3u);
  own->GetText("ftp://127.0.0.1/", count);  // finished, waiting for the next poll
  // Three requests wait for the server and one is refused but not yet delivered; that one still
  // counts as pending.
  EXPECT_EQ(own->Pending(), 4u);
  // Destroying the client must discard both the open transfers and the finished result without
  // calling back.
  own.reset();
  engine.RunFrame();
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CompletionsArriveInALaterFrameOnTheMainThread) {
  server.Serve("/hello", {.body = "hello"});
  engine.RunFrame();
  const std::uint64_t asked_in = engine.GetTime().FrameCount();
  // Set only while RunFrame is running, so each callback can record whether it was called from
  // inside a frame.
  bool in_frame = false;
  struct Delivery {
    std::uint64_t frame;
    std::thread::id thread;
    bool in_frame;
  };
  std::vector<Delivery> deliveries;
  auto record = [&](const HttpResult&) {
    deliveries.push_back({engine.GetTime().FrameCount(), std::this_thread::get_id(), in_frame});
  };
  client.GetText(server.Url("/hello"), record);
  // The refused address takes the local path and the one before it the network path; both must
  // keep the same delivery rules.
  client.GetText("ftp://127.0.0.1/", record);
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  // Written out rather than using RunUntil, because the flag has to be switched around each frame.
  while (deliveries.size() < 2 && std::chrono::steady_clock::now() < deadline) {
    in_frame = true;
    engine.RunFrame();
    in_frame = false;
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(deliveries.size(), 2u);
  for (const Delivery& d : deliveries) {
    // Strictly greater: a callback in the frame count at which the request was made would fail.
    EXPECT_GT(d.frame, asked_in);
    EXPECT_EQ(d.thread, std::this_thread::get_id());
    EXPECT_TRUE(d.in_frame);
  }
}

// Modules nest: building one makes its client the process-wide one, and destroying it brings back
// the client that was there before.
TEST_F(HttpClientTest, TheNewestModuleIsTheProcessClient) {
  EXPECT_EQ(Http::Client(), &http.Client());
  {
    // The braces end this module's life before the last check.
    HttpModule inner(engine);
    EXPECT_EQ(Http::Client(), &inner.Client());
  }
  EXPECT_EQ(Http::Client(), &http.Client());
}

}  // namespace
}  // namespace fm
