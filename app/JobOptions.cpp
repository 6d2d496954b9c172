/*
 * Checks the job options against the loaded content and words the refusal so that it names the
 * valid choices. RunGame calls it before opening the data folder, and Parse has already dealt with
 * the form of each value. The first problem found ends the check.
 */
#include "JobOptions.h"

#include <algorithm>
#include <vector>

#include "Autoplay.h"
#include "content/GameContent.h"
#include "content/scenes/PlayModeScene.h"

namespace fm {

namespace {

std::string Listed(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

/// `number` among `count` numbered from `first`; otherwise the reason.
bool InRange(const char* option, const char* what, int number, int first, std::size_t count, std::string& why) {
  // The first test keeps the subtraction from going negative before the cast. With 3 trailers
  // counted from 1, number 3 gives 2 < 3 and passes; 4 gives 3 and the reason says "give 1 to 3".
  if (number >= first && static_cast<std::size_t>(number - first) < count) return true;
  why = std::string(option) + " " + std::to_string(number) + " is not one of the game's " + what;
  why += count == 0 ? std::string(": the content has none")
                    : ": give " + std::to_string(first) + " to " + std::to_string(first + static_cast<int>(count) - 1);
  return false;
}

}  // namespace

bool CheckJobOptions(const CommandLine& options, const GameContent& content, std::string& why) {
  const std::vector<std::string> locations = content.LocationNames();
  auto known = [&](const std::string& name) { return std::find(locations.begin(), locations.end(), name) != locations.end(); };
  // Pointers to the optionals: `*name` asks whether the option was given, `**name` is its text.
  for (auto [option, name] : {std::pair{"--start", &options.start}, std::pair{"--destination", &options.destination}}) {
    if (*name && !known(**name)) {
      why = std::string(option) + " \"" + **name + "\" is not a location; the locations are: " + Listed(locations);
      return false;
    }
  }
  if (options.destination) {
    // Where the drive starts when --start leaves it open: the scripted driver's own start, or
    // the first location as the drive scene picks it.
    std::string start = options.start.value_or("");
    // So --autoplay with --destination GreenMeadow and no --start is refused.
    if (start.empty() && options.autoplay) start = Autoplay::kDefaultStart;
    if (start.empty() && options.scene == kPlayModeSceneName && !locations.empty()) start = locations.front();
    // A start still open is empty here and cannot match, as Parse refuses an empty destination.
    if (start == *options.destination) {
      why = "the drive would start and end at \"" + start + "\"; give --destination another of: " + Listed(locations);
      return false;
    }
  }
  if (options.trailer && !InRange("--trailer", "trailers", *options.trailer, 1, content.vehicles.trailers.size(), why)) {
    return false;
  }
  if (options.vehicle && !InRange("--vehicle", "vehicles", *options.vehicle, 0, content.vehicles.tractors.size(), why)) {
    return false;
  }
  return true;
}

}  // namespace fm
