/*
 * Holds the process-wide service pointer and falls back to a local service, built on the first
 * call that finds none installed.
 */
#include "platform/analytics/AnalyticsService.h"

#include "platform/analytics/LocalAnalyticsService.h"

namespace fm {

namespace {
AnalyticsService* installed = nullptr;
}

void Analytics::Use(AnalyticsService* service) { installed = service; }

AnalyticsService& Analytics::Service() {
  if (installed != nullptr) return *installed;
  static LocalAnalyticsService stand_in;
  return stand_in;
}

}  // namespace fm
