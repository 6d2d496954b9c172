#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace fm {

class HttpClient;
struct HttpResult;

/// Posts the analytics log to a collector in batches, from the frame and through Http::Client(),
/// one post at a time. The log file is the queue: AnalyticsSentOffset keeps how far the collector
/// has acknowledged it, and only a 2xx answer moves that on. A failed post is retried after a
/// pause that doubles from 5 s to 5 minutes of real time.
class AnalyticsUploader {
 public:
  static constexpr double kFirstRetrySeconds = 5.0;
  static constexpr double kLongestRetrySeconds = 300.0;

  AnalyticsUploader();
  /// Cancels the post in flight; its lines go again in a later run.
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  /// Empty: none. Events travel only over https; plain http is taken for loopback hosts alone,
  /// any other address is refused with a log line.
  void SetCollector(std::string address);
  const std::string& Collector() const { return collector_; }
  /// True while a collector is set and was not refused.
  bool Accepted() const { return accepted_; }

  /// Tells the uploader that the log has grown, so the next pump looks at it.
  void NoteWritten() { dirty_ = true; }

  /// Starts the next post when one is due; called once a frame with the real seconds since start.
  void Pump(const std::filesystem::path& log, double real_seconds);

  /// Bytes of the log the collector has acknowledged (known once the first pump has read them).
  std::uint64_t Acknowledged() const { return acknowledged_; }
  bool InFlight() const { return in_flight_; }
  /// The pause after the latest failure; 0 after a success.
  double RetryDelay() const { return retry_delay_; }
  std::uint64_t PostsStarted() const { return posts_started_; }

 private:
  void Answered(const HttpResult& result, std::uint64_t end);

  std::string collector_;
  bool accepted_ = false;
  std::filesystem::path log_;
  bool loaded_ = false;
  bool dirty_ = true;
  std::uint64_t acknowledged_ = 0;
  bool in_flight_ = false;
  HttpClient* client_ = nullptr;
  std::uint64_t request_ = 0;
  int failures_ = 0;
  double retry_delay_ = 0.0;
  double next_attempt_ = 0.0;
  double now_ = 0.0;
  std::uint64_t posts_started_ = 0;
  // Callbacks hold it weakly: an answer that comes after the uploader is gone reaches nothing.
  std::shared_ptr<AnalyticsUploader*> self_;
};

}  // namespace fm
