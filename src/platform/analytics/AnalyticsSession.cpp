/*
 * Draws a 64-bit id on first use and keeps it as text for the rest of the process.
 */
#include "platform/analytics/AnalyticsSession.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

#include "platform/core/Log.h"

namespace fm {

namespace {

std::uint64_t DrawId() {
  try {
    std::random_device device;
    // One draw fills the upper 32 bits and the other the lower 32.
    return (std::uint64_t{device()} << 32) ^ std::uint64_t{device()};
  } catch (const std::exception&) {
    // Still distinct between runs, and still nothing personal.
    Log::Warning("no random device for the analytics session id; using the clock");
    std::mt19937_64 fallback(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return fallback();
  }
}

}  // namespace

const std::string& AnalyticsSession::Id() {
  static const std::string id = [] {
    // Sixteen digits and the terminating null. Small values are padded with zeros, so 255 ends in
    // "00ff" and still has full length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(DrawId()));
    return std::string(text);
  }();
  return id;
}

}  // namespace fm
