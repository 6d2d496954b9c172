#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "platform/core/EngineModule.h"

namespace fm {

/// Keeps events on this machine: one JSON object per line in a log file, with the UTC time and
/// the run's session id. Collection starts switched off, as a remote service's does, until the
/// game switches it on. With a collector set, and the service added to the engine as a module,
/// the log is also posted there at the end of each frame (see AnalyticsUploader).
class LocalAnalyticsService final : public AnalyticsService, public EngineModule {
 public:
  /// `file` empty: the data folder's analytics.jsonl, resolved when the first line is written.
  explicit LocalAnalyticsService(std::filesystem::path file = {}, bool available = true);

  void CheckDependencies(std::function<void(Status)> done) override;
  void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
  void SetReportUncaughtAsFatal(bool fatal) override { uncaught_fatal_ = fatal; }
  void LogEvent(std::string_view name) override;
  void RecordException(std::string_view what) override;
  void SetCustomKey(std::string_view key, std::string_view value) override;

  /// Where the log is posted; empty: nowhere. Plain http only to loopback hosts.
  void SetCollector(std::string address) { uploader_.SetCollector(std::move(address)); }
  const AnalyticsUploader& Uploader() const { return uploader_; }
  void EndFrame() override;

  bool Collecting() const { return collecting_; }
  bool ReportsUncaughtAsFatal() const { return uncaught_fatal_; }
  std::filesystem::path File() const;

 private:
  void Append(const std::string& fields);

  std::filesystem::path file_;
  bool available_;
  bool collecting_ = false;
  bool uncaught_fatal_ = false;
  bool write_failed_ = false;
  AnalyticsUploader uploader_;
};

}  // namespace fm
