/*
 * Runs programs for tests in two ways. ProgramRun::Of goes through a shell, blocks until the
 * command ends, then reads both streams back from files in a TempFolder that vanishes on return.
 * StartProgram spawns the program directly and returns its pid at once, so its caller has to do
 * the waiting.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/TempFolder.h"

extern char** environ;

namespace fm {

namespace {
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

std::string Quote(const std::filesystem::path& path) {
  // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "'" + text + "'".
  std::string quoted(1, '\'');
  quoted.append(path.string()).push_back('\'');
  return quoted;
}

pid_t StartProgram(const std::vector<std::string>& args, const std::filesystem::path& out) {
  // posix_spawn wants mutable char pointers, so they point into these copies, which must stay
  // alive and unresized until the spawn call.
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out_name = out.empty() ? std::string("/dev/null") : out.string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // Empty args leave only the terminator in argv, so nothing is spawned. After a failed spawn pid
  // is unspecified, hence the reset to -1.
  if (argv.front() == nullptr || ::posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

ProgramRun ProgramRun::Of(const std::filesystem::path& program, const std::string& args) {
  TempFolder output;
  const auto out = output.Path() / "stdout";
  const auto err = output.Path() / "stderr";
  const std::string command = Quote(program) + " " + args + " >" + Quote(out) + " 2>" + Quote(err);
  const int raw = std::system(command.c_str());
  ProgramRun run;
  // std::system returns a wait status, not the exit code itself: on Linux an exit with 3 arrives
  // as 0x300.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadText(out);
  run.err = ReadText(err);
  return run;
}

}  // namespace fm
