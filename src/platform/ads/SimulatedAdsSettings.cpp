/*
 * Brings simulation settings into range. Clamped copies the struct and passes each float through
 * one helper, which leaves it, pulls it to the nearer bound or swaps in the default; both kinds of
 * change are logged. The seed is copied untouched.
 */
#include "platform/ads/SimulatedAdsSettings.h"

#include <cmath>

#include "platform/core/Log.h"

namespace fm {

namespace {

// A day is far beyond any wait a player would sit through; longer values are typos.
constexpr float kLongestWait = 86400.0f;

void Clamp(float& value, float low, float high, float fallback, const char* name) {
  // NaN compares false with both bounds, so without this test it would pass the range check below.
  // Infinity lands here too and becomes the default, not a bound: a latency of -2 turns into 0,
  // but an infinite one into 0.5.
  if (!std::isfinite(value)) {
    Log::Warning("ads: simulated ", name, " is not a number; using ", fallback);
    value = fallback;
  } else if (value < low || value > high) {
    const float clamped = value < low ? low : high;
    Log::Warning("ads: simulated ", name, " ", value, " is outside ", low, "..", high, "; using ", clamped);
    value = clamped;
  }
}

}  // namespace

SimulatedAdsSettings SimulatedAdsSettings::Clamped() const {
  // Supplies the fallbacks, so they follow the struct's own initialisers.
  const SimulatedAdsSettings defaults;
  SimulatedAdsSettings out = *this;
  Clamp(out.fill_rate, 0.0f, 1.0f, defaults.fill_rate, "fill rate");
  Clamp(out.load_latency_seconds, 0.0f, kLongestWait, defaults.load_latency_seconds, "load latency");
  Clamp(out.load_error_rate, 0.0f, 1.0f, defaults.load_error_rate, "load error rate");
  Clamp(out.show_failure_rate, 0.0f, 1.0f, defaults.show_failure_rate, "show failure rate");
  Clamp(out.interstitial_close_delay_seconds, 0.0f, kLongestWait, defaults.interstitial_close_delay_seconds,
        "interstitial close delay");
  Clamp(out.rewarded_video_seconds, 0.0f, kLongestWait, defaults.rewarded_video_seconds, "rewarded video length");
  Clamp(out.banner_fill_rate, 0.0f, 1.0f, defaults.banner_fill_rate, "banner fill rate");
  return out;
}

}  // namespace fm
