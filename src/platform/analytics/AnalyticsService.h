#pragma once

#include <functional>
#include <string_view>

namespace fm {

/// The analytics and crash-report service the game talks to. Results of the start-up check come
/// back on the main thread, at the start of a later frame.
class AnalyticsService {
 public:
  enum class Status { Available, Unavailable };

  virtual ~AnalyticsService() = default;
  /// Checks (and where it can, fixes) what the service needs, then calls `done` on the main thread.
  virtual void CheckDependencies(std::function<void(Status)> done) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetReportUncaughtAsFatal(bool fatal) = 0;
  /// An event carries its name only.
  virtual void LogEvent(std::string_view name) = 0;
  virtual void RecordException(std::string_view what) = 0;
  virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
};

/// The process-wide service. Until one is installed, a local service writing to the data folder's
/// analytics.jsonl stands in.
class Analytics {
 public:
  /// Installs `service` (not owned; null reverts to the local stand-in).
  static void Use(AnalyticsService* service);
  static AnalyticsService& Service();
};

}  // namespace fm
