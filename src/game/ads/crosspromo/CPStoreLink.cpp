/*
 * Decides whether a store link from the feed may be opened and passes an allowed one to the
 * platform. Opening runs the same test that callers can run on their own, so a refused link never
 * gets as far as the platform call and is logged in printable form instead. No state is kept: the
 * store's scheme comes in with each call.
 */
#include "game/ads/crosspromo/CPStoreLink.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/system/ExternalLinks.h"

namespace fm {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool CPStoreLink::IsAllowed(std::string_view link, std::string_view store_scheme) {
  // Spaces and control characters never belong in an address; a line break could start a
  // second one wherever the address is passed on as text.
  const bool unprintable = std::any_of(link.begin(), link.end(), [](char c) {
    // Without this conversion, a byte from 0x80 up would be negative where char is signed and
    // would count as a control character.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  if (link.empty() || unprintable) return false;
  if (StartsWithNoCase(link, "https://")) return link.size() > 8 && link[8] != '/';
  if (store_scheme.empty()) return false;
  const std::string prefix = std::string(store_scheme) + ":";
  // With the scheme "market", "MARKET:x" passes and a bare "market:" does not.
  return StartsWithNoCase(link, prefix) && link.size() > prefix.size();
}

bool CPStoreLink::Open(std::string_view link, std::string_view store_scheme) {
  if (!IsAllowed(link, store_scheme)) {
    Log::Warning("cross-promotion: refused to open the store link \"", Printable(link), "\": only https",
                 store_scheme.empty() ? std::string() : " and " + std::string(store_scheme) + ":",
                 " addresses are opened");
    return false;
  }
  return ExternalLinks::Open(link);
}

std::string CPStoreLink::Printable(std::string_view link) {
  constexpr std::size_t kLongest = 200;
  std::string out;
  for (char c : link.substr(0, kLongest)) {
    const auto u = static_cast<unsigned char>(c);
    // A line break becomes the four characters \x0a, which keeps the log entry on one line.
    if (u < 0x20 || u == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  if (link.size() > kLongest) out += "...";
  return out;
}

}  // namespace fm
