/*
 * Checks an address against the permitted schemes, records it and, unless recording only, hands it
 * to SDL to open. The mode, the extra schemes and the record are shared by the whole process,
 * without a lock. Recording only is the initial state, so SetRecordOnly(false) must come before
 * Open can reach the system.
 */
#include "platform/system/ExternalLinks.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace fm {

namespace {
bool record_only = true;
// The list is built on first use, so a scheme can be added even while other static objects are
// still being initialised.
std::vector<std::string>& ExtraSchemes() {
  static std::vector<std::string> schemes;
  return schemes;
}
std::vector<std::string>& OpenedList() {
  static std::vector<std::string> opened;
  return opened;
}
bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}
}  // namespace

bool ExternalLinks::IsAllowed(std::string_view address) {
  const bool control = std::any_of(address.begin(), address.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  if (control) return false;
  if (StartsWith(address, "https://") || StartsWith(address, "http://") || StartsWith(address, "mailto:")) return true;
  // The colon is part of the prefix, so an allowed scheme "shop" does not admit "shopping:".
  return std::any_of(ExtraSchemes().begin(), ExtraSchemes().end(),
                     [&](const std::string& scheme) { return StartsWith(address, scheme + ":"); });
}

void ExternalLinks::AllowScheme(std::string_view scheme) {
  // Stored in lower case because StartsWith expects its prefix that way; it also lets the
  // duplicate check ignore case.
  std::string lower(scheme);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool valid = !lower.empty() && std::all_of(lower.begin(), lower.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
  if (!valid) {
    Log::Warning("ignored the address scheme \"", scheme, "\": not a scheme");
    return;
  }
  if (std::find(ExtraSchemes().begin(), ExtraSchemes().end(), lower) == ExtraSchemes().end()) {
    ExtraSchemes().push_back(lower);
  }
}

bool ExternalLinks::Open(std::string_view address) {
  if (!IsAllowed(address)) {
    Log::Warning("refused to open \"", address, "\": only http, https and mailto addresses are opened");
    return false;
  }
  // Recorded before the system call and in both modes, so an address that SDL then fails to open
  // is listed too.
  OpenedList().emplace_back(address);
  if (record_only) return true;
  // SDL needs a terminated string, which a string_view does not guarantee.
  const std::string text(address);
  if (SDL_OpenURL(text.c_str()) != 0) {
    Log::Warning("could not open ", text, ": ", SDL_GetError());
    return false;
  }
  return true;
}

void ExternalLinks::SetRecordOnly(bool only) { record_only = only; }

const std::vector<std::string>& ExternalLinks::Opened() { return OpenedList(); }

void ExternalLinks::ClearOpened() { OpenedList().clear(); }

}  // namespace fm
