/*
 * Runs the analytics uploader against a real HTTP server on the loopback interface and checks
 * batching, retries, restarts and the choice of collector. Events go to a log file with one JSON
 * object per line; the uploader posts unsent lines as JSON arrays and keeps the acknowledged byte
 * offset in `analytics.sent`. The fixture plays the part of the game: `Start` replaces the service
 * as a relaunch would, `LogEvents` writes numbered events, and `RunUntil` runs frames until the
 * server and uploader reach the wanted state. Comparing `EventsOf` a request with `Named` shows
 * exactly which events it carried.
 */
#include "platform/analytics/AnalyticsUploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/analytics/AnalyticsSession.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/files/SmallFile.h"
#include "platform/net/HttpModule.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"

namespace fm {
namespace {

using namespace std::chrono_literals;
using Response = LoopbackHttpServer::Response;
using Events = std::vector<std::string>;

// A file that cannot be opened gives an empty list, while a malformed line throws and fails the
// test.
std::vector<nlohmann::json> FileLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Expects the body to be a JSON array. An entry without an event name becomes "?", so it shows up
// as a mismatch instead of vanishing.
Events EventsOf(const LoopbackHttpServer::Request& request) {
  Events events;
  for (const auto& line : nlohmann::json::parse(request.body)) events.push_back(line.value("event", "?"));
  return events;
}

// The placeholder keeps a missing file distinct from an empty one in a failed comparison.
std::string Text(const std::filesystem::path& file) {
  const auto bytes = SmallFile::Read(file);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
}

// Replaces any existing content. Binary mode keeps newlines as given, and the temporary stream
// closes at the end of the statement, so the text is on disk before a service reads it.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::size_t CountLines(const LogCapture& log, std::string_view text) {
  std::size_t count = 0;
  // Adds one for each matching line, however often the text occurs within it.
  for (const auto& line : log.Lines()) count += line.find(text) != std::string::npos;
  return count;
}

class AnalyticsUploadTest : public ::testing::Test {
 protected:
  AnalyticsUploadTest() { server.Serve("/collect", {.body = "ok"}); }
  // The engine refers to the service as a module, so it is unregistered here, before the members
  // are destroyed; `service` is declared last and would otherwise go first.
  ~AnalyticsUploadTest() override { Stop(); }

  /// A new service as at a start of the game, posting to the loopback collector.
  LocalAnalyticsService& Start(std::filesystem::path file = {}) {
    // Ends the previous service before its successor opens the log, and makes any reference
    // returned by an earlier `Start` invalid. An empty path selects the default log in the game's
    // data folder, so two plain calls continue the same log.
    Stop();
    service = std::make_unique<LocalAnalyticsService>(std::move(file));
    service->SetCollectionEnabled(true);
    service->SetCollector(server.Url("/collect"));
    game.GetEngine().AddModule(*service);
    return *service;
  }

  void Stop() {
    if (!service) return;
    game.GetEngine().RemoveModule(*service);
    service.reset();
  }

  const AnalyticsUploader& Uploader() const { return service->Uploader(); }

  void LogEvents(int first, int count) {
    for (int i = first; i < first + count; ++i) service->LogEvent("event_" + std::to_string(i));
  }

  static Events Named(int first, int count) {
    Events names;
    for (int i = first; i < first + count; ++i) names.push_back("event_" + std::to_string(i));
    return names;
  }

  /// Runs frames until `done` holds; false when the (generous) wall-clock deadline passes first.
  bool RunUntil(const std::function<bool()>& done) {
    // The deadline uses the real clock because the answers come over a real socket, and the short
    // sleep gives the server time to work. The condition is tested before the first frame, so a
    // state that already holds costs nothing.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      game.RunFrames(1);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  bool AllAcknowledged() const {
    std::error_code error;
    // The acknowledged position is a byte offset, so equality with the file size means that no
    // line is left. If the size cannot be read, the error overload returns the largest value
    // instead of throwing, and the wait goes on.
    return !Uploader().InFlight() && Uploader().Acknowledged() == std::filesystem::file_size(service->File(), error);
  }

  bool AnsweredPosts(std::size_t posts) const {
    // Requires both sides to agree and the answer to have been handled. The server counts over the
    // whole test but the uploader only since its own `Start`, so this holds only while the first
    // service is running.
    return server.RequestCount() == posts && Uploader().PostsStarted() == posts && !Uploader().InFlight();
  }

  LoopbackHttpServer server;
  GameHarness game{0.5};  // the virtual clock makes minutes of back-off quick
  // Built on the game's engine and declared after it, so it is also destroyed first.
  HttpModule http{game.GetEngine()};
  std::unique_ptr<LocalAnalyticsService> service;
};

TEST_F(AnalyticsUploadTest, BatchesCarryTheLogInOrderOnePostAtATime) {
  // A slow answer leaves time for a second post to overlap, which `MostAtOnce` would then reveal.
  server.Serve("/collect", {.body = "ok", .delay = 50ms});
  Start();
  LogEvents(0, 120);
  ASSERT_TRUE(RunUntil([&] { return AllAcknowledged(); }));

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  std::vector<nlohmann::json> posted;
  for (const auto& request : requests) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/collect");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    for (const auto& line : nlohmann::json::parse(request.body)) posted.push_back(line);
  }
  // A batch holds at most 50 lines, so 120 events split into 50, 50 and 20.
  EXPECT_EQ(EventsOf(requests[0]), Named(0, 50));
  EXPECT_EQ(EventsOf(requests[1]), Named(50, 50));
  EXPECT_EQ(EventsOf(requests[2]), Named(100, 20));
  EXPECT_EQ(posted, FileLines(service->File()));
  for (const auto& line : posted) EXPECT_EQ(line.value("session", ""), AnalyticsSession::Id());
  EXPECT_EQ(server.MostAtOnce(), 1u);
  // The sent file holds the acknowledged offset as decimal text and a newline.
  EXPECT_EQ(Text(game.DataFolder() / "analytics.sent"),
            std::to_string(std::filesystem::file_size(service->File())) + "\n");
}

TEST_F(AnalyticsUploadTest, LinesWrittenDuringAPostGoInTheNextBatch) {
  // The delay keeps the first post open while two more events are written; they must wait for the
  // next batch and not be lost or sent twice.
  server.Serve("/collect", {.body = "ok", .delay = 300ms});
  Start();
  LogEvents(0, 3);
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == 1; }));
  LogEvents(3, 2);
  ASSERT_TRUE(RunUntil([&] { return AllAcknowledged(); }));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(EventsOf(requests[0]), Named(0, 3));
  EXPECT_EQ(EventsOf(requests[1]), Named(3, 2));
}

TEST_F(AnalyticsUploadTest, AFailedPostKeepsItsLinesForALaterRetry) {
  struct Case {
    const char* name;
    Response failure;
  };
  const Case cases[] = {
      {"server error", {.status = 500, .body = "down"}},
      {"no answer", {.close_without_answer = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own folder, so its log starts empty and no offset is inherited. The server
    // is shared, which is why request counts are taken relative to `before`.
    const auto folder = game.DataFolder() / c.name;
    std::filesystem::create_directories(folder);
    const std::size_t before = server.RequestCount();
    server.Serve("/collect", c.failure);
    Start(folder / "analytics.jsonl");
    LogEvents(0, 3);
    ASSERT_TRUE(RunUntil([&] { return server.RequestCount() == before + 1 && !Uploader().InFlight(); }));
    EXPECT_EQ(Uploader().Acknowledged(), 0u);
    EXPECT_FALSE(SmallFile::Exists(folder / "analytics.sent"));
    EXPECT_EQ(Uploader().RetryDelay(), AnalyticsUploader::kFirstRetrySeconds);

    server.Serve("/collect", {.body = "ok"});
    ASSERT_TRUE(RunUntil([&] { return AllAcknowledged(); }));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(EventsOf(requests[before + 1]), Named(0, 3));
    // The retry repeats the failed batch byte for byte, and its success resets the delay to zero.
    EXPECT_EQ(requests[before + 1].body, requests[before].body);
    EXPECT_EQ(Uploader().RetryDelay(), 0.0);
  }
}

TEST_F(AnalyticsUploadTest, RetriesBackOffDoublingToFiveMinutes) {
  server.Serve("/collect", {.status = 503});
  Start();
  LogEvents(0, 1);
  std::vector<double> delays;
  for (std::size_t failures = 1; failures <= 8; ++failures) {
    // Waits for exactly this many answered posts, so the delay is read after each failure and
    // before the next attempt.
    ASSERT_TRUE(RunUntil([&] { return AnsweredPosts(failures); })) << "failure " << failures;
    delays.push_back(Uploader().RetryDelay());
  }
  // The delay doubles from 5 seconds; the seventh would be 320 and is held at 300.
  EXPECT_EQ(delays, (std::vector<double>{5, 10, 20, 40, 80, 160, 300, 300}));
  server.Serve("/collect", {.body = "ok"});
  ASSERT_TRUE(RunUntil([&] { return AllAcknowledged(); }));
  // Eight failures and one success.
  EXPECT_EQ(server.RequestCount(), 9u);
}

TEST_F(AnalyticsUploadTest, AnInsecureCollectorIsRefusedAndNothingIsPosted) {
  const std::string port = std::to_string(server.Port());
  // In the second address the part before the @ is user information, so the real host is the
  // remote one. The third is a loopback address too, yet it is still refused. The last two lack an
  // acceptable scheme.
  const std::string refused[] = {
      "http://collector.example.com/collect",
      "http://127.0.0.1@collector.example.com/collect",
      "http://127.0.0.2:" + port + "/collect",
      "ftp://127.0.0.1:" + port + "/collect",
      "collector.example.com/collect",
  };
  for (const std::string& address : refused) {
    SCOPED_TRACE(address);
    LogCapture log;
    Start();
    service->SetCollector(address);
    LogEvents(0, 3);
    game.RunFrames(30);
    EXPECT_FALSE(Uploader().Accepted());
    EXPECT_EQ(Uploader().PostsStarted(), 0u);
    EXPECT_EQ(http.Client().Pending(), 0u);
    // The refusal is logged once per address, not again for each event or frame.
    EXPECT_EQ(CountLines(log, "collector refused"), 1u);
  }
  EXPECT_EQ(server.ConnectionsAccepted(), 0u);

  const std::string accepted[] = {
      "https://collector.example.com/collect",
      "http://localhost:" + port + "/collect",
      "http://[::1]:" + port + "/collect",
  };
  // No frame runs in this loop, so it checks acceptance alone, without waiting for a post.
  for (const std::string& address : accepted) {
    SCOPED_TRACE(address);
    LogCapture log;
    service->SetCollector(address);
    EXPECT_TRUE(Uploader().Accepted());
    EXPECT_EQ(CountLines(log, "collector"), 0u);
  }
  Stop();
}

TEST_F(AnalyticsUploadTest, ARestartSendsOnlyWhatWasNotAcknowledged) {
  Start();
  LogEvents(0, 3);
  ASSERT_TRUE(RunUntil([&] { return AllAcknowledged(); }));
  server.Serve("/collect", {.status = 500});
  LogEvents(3, 2);
  // The first post was acknowledged and the second refused, so the stored offset stands just after
  // event_2 when the service is replaced.
  ASSERT_TRUE(RunUntil([&] { return AnsweredPosts(2); }));

  server.Serve("/collect", {.body = "ok"});
  Start();
  LogEvents(5, 1);
  ASSERT_TRUE(RunUntil([&] { return AllAcknowledged(); }));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(EventsOf(requests[0]), Named(0, 3));
  EXPECT_EQ(EventsOf(requests[1]), Named(3, 2));
  // The two refused events and the one logged after the restart go out together as events 3 to 5.
  EXPECT_EQ(EventsOf(requests[2]), Named(3, 3));
}

TEST_F(AnalyticsUploadTest, ADamagedSentFileStartsAgainFromTheBeginning) {
  // These are text, an empty file, a negative number, trailing characters, an offset past the end
  // of the log, and a valid number that falls inside the first line instead of at a line boundary.
  const char* damaged[] = {"garbage", "", "-3\n", "12x\n", "99999999\n", "5\n"};
  int index = 0;
  for (const char* sent : damaged) {
    SCOPED_TRACE(std::string("analytics.sent: ") + sent);
    const auto folder = game.DataFolder() / ("case-" + std::to_string(index++));
    std::filesystem::create_directories(folder);
    {
      // Writes the log with no collector set, and is destroyed at the end of the block before
      // `Start` opens the same file.
      LocalAnalyticsService writer(folder / "analytics.jsonl");
      writer.SetCollectionEnabled(true);
      for (int i = 0; i < 3; ++i) writer.LogEvent("event_" + std::to_string(i));
    }
    WriteText(folder / "analytics.sent", sent);
    const std::size_t before = server.RequestCount();

    LogCapture log;
    Start(folder / "analytics.jsonl");
    ASSERT_TRUE(RunUntil([&] { return AllAcknowledged(); }));
    const auto requests = server.Requests();
    // All three lines arrive in one post, so the damaged offset was treated as zero, and the log
    // names the file concerned.
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(EventsOf(requests.back()), Named(0, 3));
    EXPECT_TRUE(log.Contains("analytics.sent"));
  }
}

}  // namespace
}  // namespace fm
