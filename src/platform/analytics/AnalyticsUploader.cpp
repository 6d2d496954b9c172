/*
 * Sends the analytics log to a collector batch by batch. Pump checks that a post is due, settles
 * its position in the log, reads a batch and posts it; the answer reaches Answered, which either
 * saves the new position or sets a retry time. While a post is in flight Pump returns early, so
 * neither the log path nor the position changes under it. The dirty flag spares the file checks
 * when nothing new is waiting.
 */
#include "platform/analytics/AnalyticsUploader.h"

#include <algorithm>

#include "platform/analytics/AnalyticsBatch.h"
#include "platform/analytics/AnalyticsSentOffset.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/net/HttpAddress.h"
#include "platform/net/HttpClient.h"

namespace fm {

AnalyticsUploader::AnalyticsUploader() : self_(std::make_shared<AnalyticsUploader*>(this)) {}

AnalyticsUploader::~AnalyticsUploader() {
  // The client may be gone already (it then calls nobody back); only the installed one is known alive.
  if (in_flight_ && client_ != nullptr && Http::Client() == client_) client_->Cancel(request_);
}

void AnalyticsUploader::SetCollector(std::string address) {
  collector_ = std::move(address);
  accepted_ = false;
  failures_ = 0;
  // A new address does not have to wait out the retry pause earned by the old one.
  retry_delay_ = 0.0;
  next_attempt_ = 0.0;
  dirty_ = true;
  if (collector_.empty()) return;
  const std::string scheme = HttpAddress::Scheme(collector_);
  const std::string host = HttpAddress::Host(collector_);
  const bool loopback_http = scheme == "http" && HttpAddress::IsLoopbackHost(host);
  if (host.empty() || (scheme != "https" && !loopback_http)) {
    Log::Warning("analytics collector refused", host.empty() ? std::string() : " (host " + host + ")",
                 ": events are sent only over https, plain http only to this machine");
    return;
  }
  accepted_ = true;
}

void AnalyticsUploader::Pump(const std::filesystem::path& log, double real_seconds) {
  // Stored before the early return, so Answered can count a retry pause from the latest frame even
  // though the post kept Pump from going further.
  now_ = real_seconds;
  if (!accepted_ || in_flight_ || !dirty_ || real_seconds < next_attempt_) return;
  HttpClient* client = Http::Client();
  if (client == nullptr) return;

  // The saved offset is read once for a log path, not on every frame; a different path loads its
  // own.
  if (!loaded_ || log != log_) {
    log_ = log;
    acknowledged_ = AnalyticsSentOffset::Load(log_);
    loaded_ = true;
  }
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(log_, error);
  if (error) {
    dirty_ = false;  // nothing written yet
    return;
  }
  if (size < acknowledged_) {
    Log::Warning("the analytics log is shorter than what the collector acknowledged; sending it again from the start");
    acknowledged_ = 0;
    // Saved as well, so a restart does not pick up the old offset once the log has grown past it.
    AnalyticsSentOffset::Save(log_, 0);
  }
  if (size == acknowledged_) {
    dirty_ = false;
    return;
  }

  AnalyticsBatch batch = AnalyticsBatch::Read(log_, acknowledged_);
  if (batch.skipped > 0) Log::Warning("leaving out ", batch.skipped, " damaged line(s) of the analytics log");
  if (batch.lines == 0) {
    // Only damaged lines were taken. Stepping past them without a post keeps the next pump from
    // reading them again, and the dirty flag stays set so that it goes on from there.
    if (batch.end > acknowledged_) {
      acknowledged_ = batch.end;
      AnalyticsSentOffset::Save(log_, acknowledged_);
    } else {
      dirty_ = false;  // only a line still without its newline
    }
    return;
  }

  in_flight_ = true;
  client_ = client;
  ++posts_started_;
  std::weak_ptr<AnalyticsUploader*> self = self_;
  const std::uint64_t end = batch.end;
  request_ = client->Post(collector_, std::move(batch.body), "application/json",
                          [self, end](const HttpResult& result) {
                            if (auto alive = self.lock()) (*alive)->Answered(result, end);
                          });
}

void AnalyticsUploader::Answered(const HttpResult& result, std::uint64_t end) {
  in_flight_ = false;
  client_ = nullptr;
  request_ = 0;
  // The log may hold more than one batch, or this batch may have to go again, so the next pump
  // must look.
  dirty_ = true;
  if (result.Succeeded() && result.status >= 200 && result.status < 300) {
    if (failures_ > 0) Log::Info("analytics upload works again");
    acknowledged_ = end;
    AnalyticsSentOffset::Save(log_, acknowledged_);
    failures_ = 0;
    retry_delay_ = 0.0;
    next_attempt_ = 0.0;
    return;
  }
  ++failures_;
  // The pauses run 5, 10, 20, 40, 80, 160 and then 300 s, where doubling would give 320; they stay
  // at 300 until a success or a new collector.
  retry_delay_ = failures_ == 1 ? kFirstRetrySeconds : std::min(retry_delay_ * 2.0, kLongestRetrySeconds);
  next_attempt_ = now_ + retry_delay_;
  const std::string why = result.Succeeded() ? "HTTP status " + std::to_string(result.status) : result.error;
  Log::Warning("analytics upload failed (", why, "); trying again in ", retry_delay_, " s");
}

}  // namespace fm
