/*
 * Appends events, exceptions and custom keys to a local file, one JSON object to a line, and lets
 * the uploader send that file. The public calls build only their own fields; Append adds the time
 * and session id and ends the line, which is the form AnalyticsBatch reads. A good write tells the
 * uploader that the log has grown, and EndFrame gives it its turn.
 */
#include "platform/analytics/LocalAnalyticsService.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "platform/analytics/AnalyticsSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"

namespace fm {

namespace {

// Quotes and escapes the text. A raw newline would split one record into two damaged lines.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string UtcNow() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path file, bool available)
    : file_(std::move(file)), available_(available) {}

std::filesystem::path LocalAnalyticsService::File() const {
  return file_.empty() ? DataFolder::File("analytics.jsonl") : file_;
}

void LocalAnalyticsService::CheckDependencies(std::function<void(Status)> done) {
  // Worked out now and captured by value, so the later task does not depend on this object still
  // being there.
  const Status status = available_ ? Status::Available : Status::Unavailable;
  // Like a remote service, the answer comes later: never inside the caller's frame.
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->RunNextFrame([done = std::move(done), status] { done(status); });
  }
}

void LocalAnalyticsService::LogEvent(std::string_view name) {
  if (collecting_) Append("\"event\":" + JsonString(name));
}

void LocalAnalyticsService::RecordException(std::string_view what) {
  Append("\"exception\":" + JsonString(what));
}

void LocalAnalyticsService::SetCustomKey(std::string_view key, std::string_view value) {
  Append("\"key\":" + JsonString(key) + ",\"value\":" + JsonString(value));
}

void LocalAnalyticsService::EndFrame() {
  // Saves the path and time lookups when Pump would return at once anyway.
  if (!uploader_.Accepted()) return;
  if (const Engine* engine = Engine::CurrentOrNull()) uploader_.Pump(File(), engine->GetTime().RealSinceStart());
}

void LocalAnalyticsService::Append(const std::string& fields) {
  std::ofstream out(File(), std::ios::app);
  out << "{\"time\":\"" << UtcNow() << "\",\"session\":\"" << AnalyticsSession::Id() << "\"," << fields << "}\n";
  // Flushed before the stream is tested, because a full disk may show only when the buffer is
  // written out. The uploader is told only of lines that went through.
  out.flush();
  if (out) uploader_.NoteWritten();
  if (!out && !write_failed_) {
    // Limits the warning to the first failure; later calls still try to write.
    write_failed_ = true;
    Log::Warning("analytics events cannot be written to ", File().string(), "; dropping them");
  }
}

}  // namespace fm
