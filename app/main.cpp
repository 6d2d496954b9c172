/*
 * Turns the command line into a run of the game: a parse failure prints the reason and usage and
 * exits 1, help exits 0, otherwise RunGame's result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "GameRun.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string why;
  std::optional<fm::CommandLine> options = fm::CommandLine::Parse(args, why);
  if (!options) {
    std::cerr << "furrowmark: " << why << "\n\n" << fm::CommandLine::Usage();
    return 1;
  }
  if (options->help) {
    std::cout << fm::CommandLine::Usage();
    return 0;
  }
  return fm::RunGame(*options);
}
