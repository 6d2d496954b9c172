#pragma once

#include <string>

#include "CommandLine.h"

namespace fm {

/// One run of the game from the command line: data folder, preferences, engine, content and the
/// frame loop. Returns the process exit status.
int RunGame(const CommandLine& options);

}  // namespace fm
