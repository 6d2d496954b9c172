/*
 * Parses the arguments of the save tool into an action, a file and, for `write`, a record. Parse
 * settles help, the verb and the file in that order, then hands the remaining arguments to
 * ParseWriteOptions, which splits each into a name and a value and lets ApplyOption store it. The
 * first problem stops the parse with its reason in `why`. The record is changed as options are
 * read, so a failed parse may leave it half filled; Parse then drops the whole command.
 */
#include "SaveToolCommand.h"

#include <charconv>
#include <cstdint>

namespace fm {

namespace {

constexpr std::string_view kUsage =
    "usage: furrowmark-save show FILE\n"
    "       furrowmark-save write FILE [--cash N] [--ads-removed 0|1] [--populated 0|1]\n"
    "                                  [--total N] [--current N] [--flags 1,0,...|null|empty]\n"
    "       furrowmark-save --help\n"
    "\n"
    "show   prints the game data in FILE as one line of JSON\n"
    "write  replaces FILE with one record; options left out keep a fresh record's values\n"
    "       (0, false, no flag array); --flags null leaves the array out, empty stores it\n"
    "       with no flags. N is a 32-bit signed integer.\n"
    "\n"
    "exit status: 0 done, 1 bad usage, 2 FILE missing, unreadable, damaged or not writable\n";

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves `end` short of the text's end and fails. "2147483648" fails as out of range, and a
// leading space or '+' is refused too.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

/// "null" is an absent array, "empty" a present one with no flags, otherwise 0/1 separated by commas.
std::optional<std::optional<std::vector<bool>>> ParseFlags(std::string_view text) {
  // The outer optional tells whether the text was understood, the inner one whether there is an
  // array. This returns a filled outer around an empty inner, unlike the nullopt below.
  if (text == "null") return std::optional<std::vector<bool>>();
  std::vector<bool> flags;
  if (text == "empty") return std::optional<std::vector<bool>>(flags);
  while (true) {
    std::size_t comma = text.find(',');
    // Without a comma, `comma` is npos and substr takes all that is left. "1,0" gives true, then
    // the rest "0" gives false and the loop ends; "1," leaves an empty last piece, which ParseBool
    // refuses.
    std::optional<bool> flag = ParseBool(text.substr(0, comma));
    if (!flag) return std::nullopt;
    flags.push_back(*flag);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return std::optional<std::vector<bool>>(std::move(flags));
}

/// Applies one `--name value` option to the record; false with the reason in `why`.
bool ApplyOption(std::string_view name, std::string_view value, TruckGameData& record, std::string& why) {
  // Returns false so that a caller can set the reason and fail in one statement.
  auto bad = [&](std::string_view expected) {
    why = "bad value '" + std::string(value) + "' for --" + std::string(name) + ": expected " + std::string(expected);
    return false;
  };
  // The name picks the field to fill. At most one of `number` and `boolean` is non-null, and both
  // stay null for `flags` and for unknown names.
  std::int32_t* number = name == "cash"      ? &record.TotalCash
                         : name == "total"   ? &record.TotalTrucks
                         : name == "current" ? &record.CurrentTruck
                                             : nullptr;
  bool* boolean = name == "ads-removed" ? &record.IsAdsRemoved
                  : name == "populated" ? &record.IsTrucksDataPopulated
                                        : nullptr;
  if (number != nullptr) {
    auto parsed = ParseInt32(value);
    if (!parsed) return bad("a whole number from -2147483648 to 2147483647");
    *number = *parsed;
  } else if (boolean != nullptr) {
    auto parsed = ParseBool(value);
    if (!parsed) return bad("0 or 1");
    *boolean = *parsed;
  } else if (name == "flags") {
    auto parsed = ParseFlags(value);
    if (!parsed) return bad("0s and 1s separated by commas, null or empty");
    record.TruckUnlockedOrNot = std::move(*parsed);
  } else {
    why = "unknown option --" + std::string(name);
    return false;
  }
  return true;
}

bool ParseWriteOptions(std::span<const std::string_view> args, TruckGameData& record, std::string& why) {
  std::vector<std::string_view> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!arg.starts_with("--")) {
      why = "unexpected argument '" + std::string(arg) + "'";
      return false;
    }
    std::string_view name = arg.substr(2);
    std::string_view value;
    // Both `--cash=5` and `--cash 5` are accepted. Only the first '=' splits, and `--cash=` yields
    // an empty value, which the value parsers refuse.
    if (std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, so `--cash -5` works; the extra
      // increment keeps the loop from reading it again as an option.
      value = args[++i];
    } else {
      why = "option --" + std::string(name) + " needs a value";
      return false;
    }
    // Names are compared after the split, so `--cash=1 --cash 2` counts as a repeat.
    for (std::string_view earlier : seen) {
      if (earlier == name) {
        why = "option --" + std::string(name) + " given twice";
        return false;
      }
    }
    seen.push_back(name);
    if (!ApplyOption(name, value, record, why)) return false;
  }
  return true;
}

}  // namespace

std::optional<SaveToolCommand> SaveToolCommand::Parse(std::span<const std::string_view> args, std::string& why) {
  SaveToolCommand command;
  // Help wins wherever it stands, even after a bad verb or in place of an option's value. The
  // command is returned untouched because its default action is Help.
  for (std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") return command;
  }
  if (args.empty()) {
    why = "no command given";
    return std::nullopt;
  }
  std::string_view verb = args[0];
  if (verb != "show" && verb != "write") {
    why = "unknown command '" + std::string(verb) + "'";
    return std::nullopt;
  }
  // Only a leading "--" rules a file name out; one that starts with a single dash is accepted.
  if (args.size() < 2 || args[1].empty() || args[1].starts_with("--")) {
    why = std::string(verb) + " needs a FILE";
    return std::nullopt;
  }
  command.file = std::filesystem::path(args[1]);
  if (verb == "show") {
    command.action = Action::Show;
    if (args.size() > 2) {
      why = "show takes only a FILE";
      return std::nullopt;
    }
    return command;
  }
  command.action = Action::Write;
  // The size check above guarantees two arguments, so subspan(2) is valid and merely empty when no
  // options follow.
  if (!ParseWriteOptions(args.subspan(2), command.record, why)) return std::nullopt;
  return command;
}

std::string_view SaveToolCommand::Usage() { return kUsage; }

}  // namespace fm
