#include "support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/TempFolder.h"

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

ProgramRun ProgramRun::Of(const std::filesystem::path& program, const std::string& args) {
  TempFolder output;
  const auto out = output.Path() / "stdout";
  const auto err = output.Path() / "stderr";
  const std::string command = Quote(program) + " " + args + " >" + Quote(out) + " 2>" + Quote(err);
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadText(out);
  run.err = ReadText(err);
  return run;
}

}  // namespace fm
