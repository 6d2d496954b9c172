/*
 * Runs the save tool: it parses the arguments, carries out the chosen action and returns its exit
 * status. Usage goes to standard output when asked for, and to standard error after the reason
 * when parsing fails.
 */
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "SaveTool.h"
#include "SaveToolCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string why;
  auto command = fm::SaveToolCommand::Parse(args, why);
  if (!command) {
    std::cerr << "furrowmark-save: " << why << "\n\n" << fm::SaveToolCommand::Usage();
    return fm::SaveTool::kExitUsage;
  }
  switch (command->action) {
    case fm::SaveToolCommand::Action::Help:
      std::cout << fm::SaveToolCommand::Usage();
      return fm::SaveTool::kExitOk;
    case fm::SaveToolCommand::Action::Show:
      return fm::SaveTool::Show(command->file, std::cout, std::cerr);
    case fm::SaveToolCommand::Action::Write:
      return fm::SaveTool::Write(command->file, command->record, std::cout, std::cerr);
  }
  // Each action returns above; this covers a value outside the enum.
  return fm::SaveTool::kExitUsage;
}
