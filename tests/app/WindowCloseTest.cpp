#if defined(FURROWMARK_BINARY) && defined(FURROWMARK_SAVE_BINARY)

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"


namespace fm {
namespace {

using Clock = std::chrono::steady_clock;

/// The process that made `window`, as its toolkit tells the window manager; 0 when untold.
unsigned long OwnerOf(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  unsigned long pid = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                         &format, &items, &left, &data) == Success &&
      data != nullptr) {
    if (items == 1 && format == 32) pid = *reinterpret_cast<unsigned long*>(data);
    XFree(data);
  }
  return pid;
}

/// Other tests' windows on the same display may close while the tree is walked; a request about
/// one then fails with BadWindow, which Xlib's own handler would end this test for.
int IgnoreVanishedWindows(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  std::fprintf(stderr, "X error %d (request %d)\n", error->error_code, error->request_code);
  return 0;
}

/// The window `pid` made under `under`, or 0. Other tests may have games of their own on the
/// same display.
Window FindWindow(Display* display, Window under, pid_t pid) {
  if (OwnerOf(display, under) == static_cast<unsigned long>(pid)) return under;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int n = 0; n < count && found == 0; ++n) found = FindWindow(display, children[n], pid);
  if (children != nullptr) XFree(children);
  return found;
}

/// What a window manager sends when the window's close button is pressed.
void AskToClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

std::string Query(const std::filesystem::path& database, const char* sql) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW &&
        sqlite3_column_text(query, 0) != nullptr) {
      value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return value;
}

// The window's close button ends the game at once, as an orderly exit: status 0, and the save,
// the preferences and the analytics whole on disk.
TEST(WindowClose, TheCloseButtonQuitsAtOnceWithEverythingOnDisk) {
  const char* display_name = std::getenv("DISPLAY");
  ASSERT_NE(display_name, nullptr) << "needs a display (the test script starts Xvfb)";
  Display* display = XOpenDisplay(display_name);
  ASSERT_NE(display, nullptr);
  struct HandlerScope {
    XErrorHandler previous = XSetErrorHandler(&IgnoreVanishedWindows);
    ~HandlerScope() { XSetErrorHandler(previous); }
  } vanished_windows_ignored;
  TempFolder temp;
  const auto out_file = temp.Path() / "out.txt";
  const pid_t game =
      StartProgram({FURROWMARK_BINARY, "--online", "--scene", "GamePlay", "--data-dir", (temp.Path() / "data").string()},
                   out_file);
  ASSERT_GT(game, 0);

  // Up and running once the menu has stored its music turn.
  const auto prefs = temp.Path() / "data" / "preferences.db";
  Window window = 0;
  for (const auto deadline = Clock::now() + std::chrono::seconds(60); Clock::now() < deadline;) {
    window = FindWindow(display, DefaultRootWindow(display), game);
    if (window != 0 && !Query(prefs, "SELECT value FROM preferences WHERE key = 'BgMusicNumber'").empty()) break;
    window = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (window == 0) ::kill(game, SIGKILL);
  ASSERT_NE(window, 0u) << "the menu never came up in a window";
  AskToClose(display, window);
  const auto asked = Clock::now();
  int status = 0;
  while (::waitpid(game, &status, WNOHANG) == 0 && Clock::now() - asked < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
  if (::waitpid(game, &status, WNOHANG) == 0) {
    ::kill(game, SIGKILL);
    ::waitpid(game, &status, 0);
    FAIL() << "still running " << seconds << " s after the close button";
  }
  XCloseDisplay(display);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream out_stream(out_file);
  const std::string out((std::istreambuf_iterator<char>(out_stream)), std::istreambuf_iterator<char>());
  EXPECT_NE(out.find("in scene \"GamePlay\""), std::string::npos) << out;

  EXPECT_EQ(Query(prefs, "PRAGMA integrity_check"), "ok");
  EXPECT_FALSE(Query(prefs, "SELECT value FROM preferences WHERE key = 'BgMusicNumber'").empty());
  ProgramRun show = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "show " + Quote(temp.Path() / "data" / "GameData.Tumblecrest"));
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_TRUE(nlohmann::json::parse(show.out, nullptr, false).is_object()) << show.out;
  // Every line of the analytics is whole.
  std::ifstream analytics(temp.Path() / "data" / "analytics.jsonl");
  for (std::string line; std::getline(analytics, line);) {
    EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << line;
  }
}

}  // namespace
}  // namespace fm

#endif
