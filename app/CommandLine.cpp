/*
 * Turns the program's arguments into a CommandLine, or into nothing plus a one-sentence reason.
 * Parse walks the arguments once, checking each value by itself as it is met, and checks
 * combinations after the loop, so the order of the options does not matter to those. Numbers go
 * through two strict helpers that refuse trailing characters. Whether a location, trailer or
 * vehicle exists is not decided here, since that needs the loaded content; CheckJobOptions does it
 * later. When an option is repeated, the last one wins.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace fm {

namespace {

// Longer runs are mistakes, not plans: a day of game time, and that many frames at 60 a second.
constexpr double kMostSeconds = 24.0 * 60.0 * 60.0;
// 86400 seconds times 60 gives 5184000 frames.
constexpr std::uint64_t kMostFrames = static_cast<std::uint64_t>(kMostSeconds) * 60;

// Accepts plain decimal digits and nothing else. Comparing `end` with the end of the text refuses
// "12x", where from_chars would stop after 12 and report success. A sign, a leading space or a
// number too big for 64 bits fails as well.
bool ParseCount(std::string_view text, std::uint64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseSeconds(std::string_view text, double& out) {
  // from_chars for double is in g++ 12; it rejects signs other than '-', which we also refuse.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also reads "inf" and "nan" as numbers, hence the isfinite test. Fractions and
  // exponents are fine: "1e3" is 1000 seconds.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0.0;
}

}  // namespace

// Returns at the first mistake, so `why` describes one problem even when there are several. On
// success `why` is left as the caller passed it.
std::optional<CommandLine> CommandLine::Parse(std::span<const std::string_view> args, std::string& why) {
  CommandLine line;
  // Remembers that --jobs was given at all: the default is 1 too, so line.jobs cannot tell "--jobs
  // 1" from no option.
  bool jobs_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Fetches the argument after the option and moves `i` onto it, so the loop's own increment
    // then steps past it. Call it once per option, as a second call would swallow the next
    // argument. When nothing follows, it has already set `why`.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) {
        why = std::string(arg) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad option later in the line still makes the whole parse
      // fail.
      line.help = true;
    } else if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--offline" || arg == "--online") {
      // With neither option `online` stays unset, and RunGame then leaves the reachability mode
      // alone.
      line.online = arg == "--online";
    } else if (arg == "--frames" || arg == "--seed") {
      auto v = value();
      std::uint64_t n = 0;
      if (!v || !ParseCount(*v, n)) {
        // Written only when there was a value; otherwise the "needs a value" reason from value()
        // has to stay. The other numeric options do the same.
        if (v) why = std::string(arg) + " takes a whole number, not \"" + std::string(*v) + "\"";
        return std::nullopt;
      }
      if (arg == "--frames" && n > kMostFrames) {
        why = "--frames takes at most " + std::to_string(kMostFrames) + " (a day at 60 a second), not " + std::string(*v);
        return std::nullopt;
      }
      (arg == "--frames" ? line.frames : line.seed) = n;
    } else if (arg == "--seconds" || arg == "--at") {
      auto v = value();
      double s = 0;
      if (!v || !ParseSeconds(*v, s)) {
        if (v) why = std::string(arg) + " takes a number of seconds, not \"" + std::string(*v) + "\"";
        return std::nullopt;
      }
      // Values up to and including the limit pass: 86400 is accepted, 86400.5 is not.
      if (s > kMostSeconds) {
        why = std::string(arg) + " takes at most " + std::to_string(static_cast<int>(kMostSeconds)) +
              " seconds (a day), not " + std::string(*v);
        return std::nullopt;
      }
      if (arg == "--seconds") {
        line.seconds = s;
      } else {
        // RunGame looks at this time only when --screenshot named a file.
        line.screenshot_at = s;
      }
    } else if (arg == "--windowed") {
      auto v = value();
      if (!v) return std::nullopt;
      // For "1280x720" the x is at position 4, which leaves "1280" before it and "720" from
      // position 5. In "1280x720x2" the second part is "720x2", which ParseCount refuses.
      const std::size_t x = v->find('x');
      std::uint64_t w = 0, h = 0;
      if (x == std::string_view::npos || !ParseCount(v->substr(0, x), w) || !ParseCount(v->substr(x + 1), h) ||
          w < 320 || h < 240 || w > 16384 || h > 16384) {
        why = "--windowed takes a size like 1280x720 (at least 320x240), not \"" + std::string(*v) + "\"";
        return std::nullopt;
      }
      // The range test above has already kept both numbers within 320 or 240 and 16384, so they
      // fit an int.
      line.width = static_cast<int>(w);
      line.height = static_cast<int>(h);
      // Undoes an earlier --fullscreen, just as a later --fullscreen undoes this; the size is kept
      // either way.
      line.fullscreen = false;
    } else if (arg == "--fullscreen") {
      line.fullscreen = true;
    } else if (arg == "--screenshot") {
      auto v = value();
      if (!v) return std::nullopt;
      line.screenshot = std::filesystem::path(*v);
    } else if (arg == "--scene") {
      auto v = value();
      if (!v) return std::nullopt;
      line.scene = std::string(*v);
    } else if (arg == "--start" || arg == "--destination") {
      auto v = value();
      if (!v) return std::nullopt;
      // An empty start must not get through, because CheckJobOptions uses the empty string for a
      // start that is still open.
      if (v->empty()) {
        why = std::string(arg) + " takes a location name";
        return std::nullopt;
      }
      (arg == "--start" ? line.start : line.destination) = std::string(*v);
    } else if (arg == "--trailer" || arg == "--vehicle") {
      auto v = value();
      std::uint64_t n = 0;
      // Trailers count from 1 and vehicles from 0, so "--vehicle 0" is valid and "--trailer 0" is
      // refused. The upper bound is tested on the 64-bit number, before the cast to int could
      // change it.
      const std::uint64_t lowest = arg == "--trailer" ? 1 : 0;
      // Any number an int holds; whether the content has that one is checked once it is loaded.
      if (!v || !ParseCount(*v, n) || n < lowest || n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        if (v) {
          why = std::string(arg) + (arg == "--trailer" ? " takes a trailer number from 1" : " takes a vehicle index from 0") +
                ", not \"" + std::string(*v) + "\"";
        }
        return std::nullopt;
      }
      (arg == "--trailer" ? line.trailer : line.vehicle) = static_cast<int>(n);
    } else if (arg == "--jobs") {
      auto v = value();
      std::uint64_t n = 0;
      if (!v || !ParseCount(*v, n) || n < 1 || n > 1000) {
        if (v) why = "--jobs takes a number of jobs from 1 to 1000, not \"" + std::string(*v) + "\"";
        return std::nullopt;
      }
      line.jobs = static_cast<int>(n);
      jobs_given = true;
    } else if (arg == "--autoplay") {
      line.autoplay = true;
    } else if (arg == "--reckless") {
      line.reckless = true;
    } else if (arg == "--difficulty") {
      auto v = value();
      if (!v) return std::nullopt;
      // The match is exact, capitals included: "easy" is refused.
      if (*v != "Easy" && *v != "Tough") {
        why = "--difficulty takes Easy or Tough, not \"" + std::string(*v) + "\"";
        return std::nullopt;
      }
      line.difficulty = std::string(*v);
    } else if (arg == "--data-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      line.data_dir = std::filesystem::path(*v);
    } else if (arg == "--content-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      line.content_dir = std::filesystem::path(*v);
    } else {
      // Stray words without dashes end up here too, since the program takes no positional
      // arguments.
      why = "unknown option \"" + std::string(arg) + "\"";
      return std::nullopt;
    }
  }
  // Tests whether both were given, not their values, so "--frames 0 --seconds 5" is refused as
  // well. RunGame's limit looks at the frames first and would ignore the seconds.
  if (line.frames && line.seconds) {
    why = "give --frames or --seconds, not both";
    return std::nullopt;
  }
  if (line.autoplay) {
    // The scripted driver plays the drive scene; the scripted players start in the menu, the
    // tutorial or, with no scene named, at the first scene of the game.
    if (!line.scene.empty() && line.scene != "PlayMode" && line.scene != "GamePlay" && line.scene != "Tutorial") {
      why = "--autoplay plays the whole game, the PlayMode scene, the GamePlay menu or the Tutorial, not \"" +
            line.scene + "\"";
      return std::nullopt;
    }
    // Can be decided only after the loop, because --scene may come after --jobs.
    if (jobs_given && (line.scene == "PlayMode" || line.scene == "Tutorial")) {
      why = "--jobs is for --autoplay through the menu (no --scene, or --scene GamePlay), which goes home between jobs";
      return std::nullopt;
    }
  } else if (line.reckless || line.difficulty != "Easy" || jobs_given) {
    why = "--reckless, --difficulty and --jobs are for --autoplay";
    return std::nullopt;
  }
  return line;
}

std::string_view CommandLine::Usage() {
  // One string literal, so the returned view stays valid for the whole run. Limits and defaults
  // are typed out in the text: a change to kMostSeconds, to the defaults in CommandLine or to
  // kDefaultStart has to be made here too.
  return "Usage: furrowmark [options]\n"
         "\n"
         "Furrowmark: drive a farm tractor, couple a trailer and deliver its load across country.\n"
         "\n"
         "Options:\n"
         "  --headless          run without a window, sound or GPU, on a virtual clock\n"
         "  --windowed WxH      window size (default 1280x720)\n"
         "  --fullscreen        start in full screen\n"
         "  --screenshot FILE   save one rendered frame as PNG ...\n"
         "  --at SECONDS        ... once this much time has passed (default 0; else at the end)\n"
         "  --frames N          stop after N frames (at most a day's worth at 60 a second)\n"
         "  --seconds S         stop after S seconds (of virtual time when headless; at most 86400)\n"
         "  --scene NAME        start in the named scene instead of the first one\n"
         "  --start NAME        a drive starts at this location (e.g. GreenMeadow)\n"
         "  --destination NAME  ... and goes to this one\n"
         "  --trailer N         ... with trailer N (from 1)\n"
         "  --vehicle N         ... driving vehicle N (from 0; stored as the current one)\n"
         "  --autoplay          a scripted player plays the whole game from its first scene: accepts\n"
         "                      the terms, goes through the menu, buys the cheapest tractor the cash\n"
         "                      covers, picks trailer, start and destination (defaults: GreenMeadow,\n"
         "                      the nearest other location, trailer 1), plays the job and goes home;\n"
         "                      one JSON line a job, then one that sums the run; exits 0 only when\n"
         "                      every job was completed and the save holds what the lines add up to\n"
         "  --autoplay --scene GamePlay\n"
         "                      ... the same, starting in the menu\n"
         "  --autoplay --scene PlayMode\n"
         "                      a scripted driver plays one job in the drive scene (vehicle 0 unless\n"
         "                      --vehicle says) and prints one JSON line of what happened\n"
         "  --jobs N            ... playing N jobs in a row (default 1)\n"
         "  --difficulty D      ... choosing Easy (default) or Tough\n"
         "  --reckless          ... driving into things on purpose\n"
         "  --autoplay --scene Tutorial\n"
         "                      a scripted player pages through the tutorial's cards, tries each\n"
         "                      control, drives a loop, leaves for the menu and prints a JSON line\n"
         "  --data-dir DIR      keep saves and settings in DIR\n"
         "                      (default $XDG_DATA_HOME/furrowmark, else ~/.local/share/furrowmark)\n"
         "  --content-dir DIR   read game content from DIR (default: this build's data/content)\n"
         "  --seed N            seed the random numbers, for repeatable runs\n"
         "  --offline           behave as if the internet cannot be reached\n"
         "  --online            behave as if it can (for machines without a network)\n"
         "  --help              show this text\n";
}

}  // namespace fm
