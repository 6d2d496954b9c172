#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/data/GameController.h"
#include "game/data/TruckGameDataFormat.h"
#include "platform/files/SmallFile.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"


namespace fm {
namespace {

using Clock = std::chrono::steady_clock;

/// Starts of writes to the save and its neighbours (temporaries, copies), seen through inotify
/// on the data folder: a file created, or first changed since it was last closed. A write ends
/// when the save's name is renamed onto or closed after writing.
class SaveWrites {
 public:
  enum class Event { Begins, Ends };

  explicit SaveWrites(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ >= 0) {
      ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
    }
  }
  ~SaveWrites() {
    if (fd_ >= 0) ::close(fd_);
  }
  SaveWrites(const SaveWrites&) = delete;
  SaveWrites& operator=(const SaveWrites&) = delete;

  bool Ok() const { return fd_ >= 0; }

  /// The next beginning or end of a write by `writer`, or nothing once it has ended and left no
  /// more (it is not reaped) or a minute has passed.
  std::optional<Event> Next(pid_t writer) {
    const Clock::time_point deadline = Clock::now() + std::chrono::minutes(1);
    while (pending_.empty()) {
      if (Clock::now() > deadline) return std::nullopt;
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) {
        siginfo_t ended{};
        if (::waitid(P_PID, static_cast<id_t>(writer), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0) {
          return std::nullopt;
        }
        continue;
      }
      alignas(inotify_event) char buffer[4096];
      const ssize_t length = ::read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->len == 0) continue;
        Take(event->mask, event->name);
      }
    }
    const Event event = pending_.front();
    pending_.erase(pending_.begin());
    return event;
  }

 private:
  void Take(std::uint32_t mask, const std::string& name) {
    if (!name.starts_with(GameController::kFileName)) return;
    if ((mask & (IN_CREATE | IN_MODIFY)) != 0 && open_.insert(name).second) pending_.push_back(Event::Begins);
    if ((mask & IN_CLOSE_WRITE) != 0) open_.erase(name);
    if ((mask & (IN_MOVED_TO | IN_CLOSE_WRITE)) != 0 && name == GameController::kFileName) {
      pending_.push_back(Event::Ends);
    }
  }

  int fd_;
  std::set<std::string> open_;
  std::vector<Event> pending_;
};

/// One autoplay run of the game on `folder`, its output thrown away.
pid_t StartAutoplay(const std::filesystem::path& folder) {
  return StartProgram(
      {FURROWMARK_BINARY, "--headless", "--autoplay", "--scene", "PlayMode", "--seed", "3", "--data-dir", folder.string()});
}

constexpr std::int32_t kOldCash = 1200;

/// A data folder holding only a save with kOldCash: each run starts from the same state (the
/// preferences carry the tank's fuel from one drive to the next).
std::unique_ptr<TempFolder> FolderWithTheOldSave() {
  auto folder = std::make_unique<TempFolder>();
  TruckGameData old;
  old.TotalCash = kOldCash;
  EXPECT_TRUE(SmallFile::ReplaceAtomically(folder->Path() / GameController::kFileName, TruckGameDataFormat::Encode(old)));
  return folder;
}

std::optional<TruckGameData> SaveIn(const TempFolder& folder) {
  const auto bytes = SmallFile::Read(folder.Path() / GameController::kFileName);
  return bytes ? TruckGameDataFormat::Decode(*bytes) : std::nullopt;
}

std::vector<std::filesystem::path> Beside(const TempFolder& folder, const std::string& suffix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    if (entry.path().filename().string().starts_with(GameController::kFileName + suffix)) found.push_back(entry.path());
  }
  return found;
}

/// Waits for the program to end, killing it after two minutes; true when it exited with status 0.
bool EndedWell(pid_t game) {
  const Clock::time_point deadline = Clock::now() + std::chrono::minutes(2);
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(game, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
    ::usleep(10'000);
  }
  if (ended == 0) {
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    return false;
  }
  return ended == game && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Kills land from the moment the job's pay starts to be written until a little past its end, at
// random, so over the runs some fall before the save is replaced and some after: the save must
// read back whole every time, with the cash from before the job or after it and nothing else.
TEST(KilledDuringPay, TheSaveHoldsTheOldOrTheNewCashAndReadsBackEveryTime) {
  // A clean run first: which write carries the pay, and how long a write takes here.
  int pay_write = 0;
  std::int32_t new_cash = kOldCash;
  Clock::duration write_time{};
  const Clock::time_point clean_start = Clock::now();
  {
    auto folder = FolderWithTheOldSave();
    SaveWrites writes(folder->Path());
    ASSERT_TRUE(writes.Ok());
    const pid_t game = StartAutoplay(folder->Path());
    ASSERT_GT(game, 0);
    int begun = 0;
    Clock::time_point began;
    while (std::optional<SaveWrites::Event> event = writes.Next(game)) {
      if (*event == SaveWrites::Event::Begins) {
        ++begun;
        began = Clock::now();
        continue;
      }
      const std::optional<TruckGameData> now = SaveIn(*folder);
      if (now && now->TotalCash != kOldCash) {
        pay_write = begun;
        new_cash = now->TotalCash;
        write_time = Clock::now() - began;
        break;
      }
    }
    ASSERT_TRUE(EndedWell(game)) << "the clean run completes its job";
    ASSERT_GT(pay_write, 0) << "no write of the save changed its cash";
    ASSERT_EQ(SaveIn(*folder)->TotalCash, new_cash);
  }
  // Ten runs or more where a drive takes half a second; fewer, each outcome once, where it takes
  // ten (a sanitized build), so the test stays within a minute or two either way.
  const double run_seconds = std::chrono::duration<double>(Clock::now() - clean_start).count();
  const int fewest_runs = std::clamp(static_cast<int>(10.0 / run_seconds), 4, 10);
  const int most_runs = std::clamp(static_cast<int>(120.0 / run_seconds), 8, 40);
  const int each_outcome = fewest_runs >= 10 ? 2 : 1;

  std::mt19937 random(20261226);
  // Delays up to twice the clean write; on a busy machine writes take longer or shorter than
  // that one, so the range follows whichever side the kills keep falling on.
  Clock::duration longest_delay = std::max<Clock::duration>(2 * write_time, std::chrono::microseconds(200));
  int runs = 0, kept_old = 0, got_new = 0;
  std::unique_ptr<TempFolder> half_written;
  // Enough runs that both outcomes show, so the kills did fall on the write.
  while (runs < most_runs && (runs < fewest_runs || kept_old < each_outcome || got_new < each_outcome)) {
    if (kept_old > 2 * got_new + 1) longest_delay *= 2;
    if (got_new > 2 * kept_old + 1) longest_delay /= 2;
    std::uniform_int_distribution<std::int64_t> delay(0, longest_delay.count());
    ++runs;
    auto folder = FolderWithTheOldSave();
    SaveWrites writes(folder->Path());
    const pid_t game = StartAutoplay(folder->Path());
    ASSERT_GT(game, 0);
    int begun = 0;
    while (begun < pay_write) {
      std::optional<SaveWrites::Event> event = writes.Next(game);
      if (!event) break;
      if (*event == SaveWrites::Event::Begins) ++begun;
    }
    const auto wait_until = Clock::now() + Clock::duration(delay(random));
    while (Clock::now() < wait_until) {
    }
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    ASSERT_EQ(begun, pay_write) << "run " << runs << " never started to write its pay";

    const std::optional<TruckGameData> data = SaveIn(*folder);
    ASSERT_TRUE(data.has_value()) << "run " << runs << " left a save that does not read back";
    ASSERT_TRUE(data->TotalCash == kOldCash || data->TotalCash == new_cash)
        << "run " << runs << " left cash " << data->TotalCash << ", neither " << kOldCash << " nor " << new_cash;
    (data->TotalCash == kOldCash ? kept_old : got_new)++;
    ASSERT_TRUE(Beside(*folder, ".damaged-").empty()) << "run " << runs << " found its save damaged";
    if (!Beside(*folder, ".tmp-").empty()) half_written = std::move(folder);
  }
  RecordProperty("runs", runs);
  RecordProperty("kept_old", kept_old);
  RecordProperty("got_new", got_new);
  EXPECT_GE(kept_old, 1) << "no kill came before the save was replaced (" << runs << " runs)";
  EXPECT_GE(got_new, 1) << "no kill came after the save was replaced (" << runs << " runs)";

  // The next start clears what a write killed half way left, and plays on from the save.
  ASSERT_NE(half_written, nullptr) << "no kill came while the pay was half written";
  const std::int32_t cash = SaveIn(*half_written)->TotalCash;
  EXPECT_TRUE(EndedWell(StartAutoplay(half_written->Path())));
  EXPECT_TRUE(Beside(*half_written, ".tmp-").empty());
  const std::optional<TruckGameData> last = SaveIn(*half_written);
  ASSERT_TRUE(last.has_value());
  EXPECT_GT(last->TotalCash, cash);
}

}  // namespace
}  // namespace fm

#endif  // FURROWMARK_BINARY
