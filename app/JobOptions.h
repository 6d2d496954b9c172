#pragma once

#include <string>

#include "CommandLine.h"

namespace fm {

class GameContent;

/// Checks the job the options ask for against the content: the start and destination are two
/// of its locations, the trailer and vehicle numbers among its vehicles. False, with the reason
/// (and what there is to choose from) in `why`, when the options ask for one that is not there.
bool CheckJobOptions(const CommandLine& options, const GameContent& content, std::string& why);

}  // namespace fm
