/*
 * Reads small files under a size limit, replaces them in one step and moves them out of the way
 * without overwriting anything. A write goes to a temporary named after the process, is flushed,
 * and only then takes the real name; the process id in that name later lets RemoveStaleTemporaries
 * tell an abandoned file from one in use. The helpers report failure through errno, so callers
 * read it before making another system call. Apart from the files themselves, no state is kept
 * between calls.
 */
#include "platform/files/SmallFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace fm {

namespace {

// ReplaceAtomically builds names with this mark and TemporaryOwner parses them, as in
// "a.sav.tmp-4711", so both must keep to the same form.
constexpr std::string_view kTemporaryMark = ".tmp-";

// A single write may take only part of the bytes, so the loop goes on from `done`. An empty span
// succeeds without a write. On false, errno holds the cause.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes the folder's own entry, without which a finished rename could still be lost in a power
// cut. Failure is ignored, as the new contents are already in place.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A bare name such as "a.sav" has no parent path and lies in the current folder.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Closes the descriptor on every way out of Read. It cannot be copied, since two owners would
// close the same number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

/// Renames `from` to `to` unless something is already at `to`: false with errno EEXIST then.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two errors are taken to mean that the no-replace flag is not supported. Anything else,
  // such as EEXIST, is the final answer.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link fails just as surely on a taken name.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP) return false;
  // Nor links: only a check before the rename is left.
  std::error_code error;
  // The status of the link itself is asked for, so a link whose target is gone still counts as
  // taken. errno is set by hand to match what the two ways above report.
  if (std::filesystem::exists(std::filesystem::symlink_status(to, error))) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += std::string(suffix);
  return out;
}

/// The process id in the name of one of ReplaceAtomically's temporaries of `file`, if it is one.
std::optional<pid_t> TemporaryOwner(const std::string& name, const std::string& file) {
  const std::string prefix = file + std::string(kTemporaryMark);
  // For the file "a.sav", "a.sav.tmp-12" gives 12, while "a.sav.tmp-" and "a.sav.tmp-12x" give
  // nothing.
  if (name.size() <= prefix.size() || !name.starts_with(prefix)) return std::nullopt;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  if (!std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  long pid = 0;
  auto [end, error] = std::from_chars(first, last, pid);
  // Zero must not get through: kill takes it as the caller's whole process group. A number too
  // long for `long` ends here as well, through `error`.
  if (error != std::errc() || end != last || pid <= 0 || pid > INT_MAX) return std::nullopt;
  return static_cast<pid_t>(pid);
}

// Signal 0 sends nothing and only tests whether the process is there. Only ESRCH counts as gone,
// so in doubt the file is kept.
bool ProcessRuns(pid_t pid) {
  // EPERM: it runs, under another user.
  return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

bool SmallFile::Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool SmallFile::Occupied(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::optional<std::vector<std::uint8_t>> SmallFile::Read(const std::filesystem::path& path, std::size_t max_bytes,
                                                         ReadProblem* problem) {
  auto fail = [problem](Failure failure, std::string text) -> std::optional<std::vector<std::uint8_t>> {
    if (problem != nullptr) *problem = ReadProblem{failure, std::move(text)};
    return std::nullopt;
  };
  auto too_large = [&](std::uintmax_t size, bool at_least) {
    return fail(Failure::TooLarge, (at_least ? "more than " : "") + std::to_string(size) + " bytes, over the limit of " +
                                       std::to_string(max_bytes));
  };
  // Not blocking, so a pipe in the file's place is reported instead of waiting for a writer.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) {
    // ENOTDIR means that a parent in the path is not a folder, so nothing can be at `path` and it
    // counts as missing.
    const int error = errno;
    return fail(error == ENOENT || error == ENOTDIR ? Failure::Missing : Failure::Unreadable, std::strerror(error));
  }
  struct stat info {};
  // Asks the open descriptor and not the path, so the file checked is the one read even if the
  // name is replaced meanwhile.
  if (::fstat(file.Get(), &info) != 0) return fail(Failure::Unreadable, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail(Failure::NotAFile, "a folder");
  if (!S_ISREG(info.st_mode)) return fail(Failure::NotAFile, "not a regular file");
  const auto reported = static_cast<std::uintmax_t>(info.st_size);
  if (reported > max_bytes) return too_large(reported, false);

  // The reported size only sizes the buffer: the file may grow while it is read.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(reported) + 1);
  std::size_t done = 0;
  for (;;) {
    // The spare byte lets a file of the reported size end without growing the buffer: 100 bytes
    // leave one free, and the next read returns 0. A full buffer means the file grew. With a limit
    // of 100 and 60 reported, the buffer goes from 61 to 101, and filling that proves the file too
    // long.
    if (done == bytes.size()) {
      if (done > max_bytes) return too_large(max_bytes, true);
      bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
    }
    const ssize_t n = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(Failure::Unreadable, std::strerror(errno));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

bool SmallFile::ReplaceAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // The temporary lies in the same folder because a rename cannot cross file systems. The process
  // id keeps two running copies from writing to the same temporary.
  const std::filesystem::path temporary = WithSuffix(path, std::string(kTemporaryMark) + std::to_string(::getpid()));
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write ", temporary.string(), ": ", std::strerror(errno));
    return false;
  }
  // The flush must come before the rename, or a crash could leave the new name on contents that
  // never reached the disk.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Kept for the log line, since close may change errno.
  int saved_errno = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Log::Error("cannot write ", temporary.string(), ": ", std::strerror(saved_errno));
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Log::Error("cannot replace ", path.string(), ": ", std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

int SmallFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  std::error_code error;
  std::filesystem::directory_iterator entries(FolderOf(path), error);
  if (error) return 0;
  int removed = 0;
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    const std::optional<pid_t> owner = TemporaryOwner(name, file);
    // This process's own temporaries count as in use too. If another program has since been given
    // the same id, the file stays until a later call.
    if (!owner || ProcessRuns(*owner) || !entry.is_regular_file(error)) continue;
    if (::unlink(entry.path().c_str()) != 0) {
      Log::Warning("cannot remove ", entry.path().string(), ", left by a write that never finished: ",
                   std::strerror(errno));
      continue;
    }
    Log::Info("removed ", name, ", left by process ", *owner, " when it stopped in the middle of a write");
    ++removed;
  }
  return removed;
}

// `problem` must not be null, as it is written without a check.
std::optional<std::filesystem::path> SmallFile::MoveAside(const std::filesystem::path& path, std::string_view tag,
                                                          std::string* problem,
                                                          std::span<const char* const> companions) {
  const std::string stamp = "." + std::string(tag) + "-" + UtcStamp();
  auto companion_taken = [&](const std::filesystem::path& aside) {
    std::error_code error;
    return std::any_of(companions.begin(), companions.end(), [&](const char* companion) {
      return std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(aside, companion), error));
    });
  };
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = WithSuffix(path, n == 1 ? stamp : stamp + "-" + std::to_string(n));
    // Companion names are checked before the main file moves, so that the whole set shares one
    // number: if only the first choice's companion name is taken, everything goes to "-2".
    if (companion_taken(aside)) continue;
    if (RenameWithoutReplacing(path, aside)) break;
    // EEXIST means the name was taken, so the next number is tried; any other error, such as a
    // missing `path`, would only repeat.
    if (errno != EEXIST) {
      *problem = "cannot rename " + path.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
  for (const char* companion : companions) {
    const std::filesystem::path from = WithSuffix(path, companion);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) continue;
    // The main file has moved by now and is not moved back, so the message names both places.
    // Later companions are not tried.
    if (!RenameWithoutReplacing(from, WithSuffix(aside, companion))) {
      *problem = "moved " + path.string() + " to " + aside.string() + " but cannot rename " + from.string() + ": " +
                 std::strerror(errno);
      return std::nullopt;
    }
  }
  return aside;
}

// Whole seconds only, so two moves within the same second get the same stamp and MoveAside has to
// number them.
std::string SmallFile::UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace fm
