/*
 * Runs many requests at once on one libcurl multi handle, driven by repeated calls to Poll. Start
 * checks a request and puts it in `running`; Poll moves it to `finished`, by way of `decoding` for
 * images, and then calls its callback. Refused requests go straight to `finished`, so callers
 * learn of every outcome in the same way. The maps say which requests are alive, and the order
 * vectors only say in which sequence to look at them. Apart from the decoding threads, which touch
 * nothing but their own DecodeJob, the state has no locks and belongs to one thread.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/HttpAddress.h"
#include "platform/net/ImageDecoder.h"
#include "platform/render/Texture.h"

namespace fm {

namespace {

// Unique across clients, so a handle kept past its client's life never names another request.
HttpClient::Handle next_handle = 1;

void InitialiseCurlOnce() {
  // libcurl's global setup must run before other libcurl use; the flag keeps a second client from
  // repeating it.
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("libcurl could not be initialised");
  });
}

// Everything one request needs until it ends. libcurl holds raw pointers to this object, its error
// buffer, body and headers, so it lives on the heap and must not move or die while the easy handle
// is in use.
struct Transfer {
  ~Transfer() {
    // The easy handle goes first because it still refers to the header list. It must already be
    // out of the multi handle, which is Detach's job.
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  HttpClient::Handle handle = 0;
  HttpClient::Done done;
  bool image = false;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string request_body;
  std::string response;
  std::size_t max_bytes = 0;
  bool too_large = false;
  char error[CURL_ERROR_SIZE] = {};
};

// libcurl's write callback, which may run many times for one answer, each time with the next
// piece.
std::size_t WriteResponse(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // With a limit of 1000 and 900 bytes stored, a piece of 100 still fits and one of 101 ends the
  // transfer.
  if (transfer->response.size() + bytes > transfer->max_bytes) {
    transfer->too_large = true;
    return 0;  // anything short of `bytes` ends the transfer
  }
  transfer->response.append(data, bytes);
  return bytes;
}

HttpResult Failure(HttpState state, std::string error) {
  HttpResult result;
  result.state = state;
  result.error = std::move(error);
  return result;
}

HttpResult ResultOf(Transfer& transfer, CURLcode code) {
  HttpResult result;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
  // Checked before the general error branch: stopping in WriteResponse makes libcurl report a
  // write error, which would otherwise pass for a connection failure.
  if (transfer.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    result.state = HttpState::DataProcessingError;
    result.error = "answer larger than " + std::to_string(transfer.max_bytes) + " bytes";
    return result;
  }
  if (code != CURLE_OK) {
    result.state = HttpState::ConnectionError;
    // The error buffer holds the more detailed text but may be empty, so the generic text for the
    // code stands in.
    result.error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code);
    return result;
  }
  // Moved before the status check, so a 404 still hands its error page to the callback in `body`.
  result.body = std::move(transfer.response);
  if (result.status >= 400) {
    result.state = HttpState::ProtocolError;
    result.error = "HTTP status " + std::to_string(result.status);
    return result;
  }
  result.state = HttpState::Success;
  return result;
}

/// An image decoding on its own thread. The thread holds the job too, so a request cancelled
/// meanwhile (or a client destroyed) never waits for it: the last holder frees it.
struct DecodeJob {
  std::string bytes;
  DecodedImage image;
  std::string error;
  bool decoded = false;
  std::atomic<bool> finished{false};
};

std::shared_ptr<DecodeJob> StartDecode(std::string bytes) {
  auto job = std::make_shared<DecodeJob>();
  job->bytes = std::move(bytes);
  try {
    std::thread([job] {
      job->decoded = ImageDecoder::DecodePixels(job->bytes, job->image, job->error);
      // The release store comes last: once Poll sees it with its acquire load, the pixels, error
      // text and `decoded` are complete and the thread no longer writes to them.
      job->finished.store(true, std::memory_order_release);
    }).detach();
  } catch (const std::system_error& e) {
    job->error = std::string("no thread to decode the image: ") + e.what();
    // Marked finished with `decoded` still false, so Poll reports a failed image rather than
    // waiting forever.
    job->finished.store(true, std::memory_order_release);
  }
  return job;
}

}  // namespace

// A pending handle sits in one of the three maps. The order vectors may also hold handles that
// were cancelled since; whoever walks them skips those.
struct HttpClient::Impl {
  struct Finished {
    Done done;
    HttpResult result;
  };
  struct Decoding {
    Done done;
    HttpResult result;
    std::shared_ptr<DecodeJob> job;
  };

  // Takes the transfer out of the multi handle; the caller frees it.
  void Detach(Transfer& transfer) {
    if (transfer.easy != nullptr) curl_multi_remove_handle(multi, transfer.easy);
  }

  // Queues an outcome for the next Poll, which takes its deliveries from finished_order.
  void Finish(Handle handle, Done done, HttpResult result) {
    finished.emplace(handle, Finished{std::move(done), std::move(result)});
    finished_order.push_back(handle);
  }

  CURLM* multi = nullptr;
  std::unordered_map<Handle, std::unique_ptr<Transfer>> running;
  std::unordered_map<Handle, Finished> finished;
  std::vector<Handle> finished_order;
  // Image answers whose pixels are being decoded off the main thread, in arrival order.
  std::unordered_map<Handle, Decoding> decoding;
  std::vector<Handle> decoding_order;
  bool* destroyed = nullptr;  // set while callbacks run, so one may destroy the client
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  InitialiseCurlOnce();
  impl_->multi = curl_multi_init();
  if (impl_->multi == nullptr) Log::Error("HTTP client could not start: every request will fail");
}

HttpClient::~HttpClient() {
  // Easy handles leave the multi handle before they are freed, and the multi handle is cleaned up
  // last.
  for (auto& [handle, transfer] : impl_->running) impl_->Detach(*transfer);
  impl_->running.clear();
  if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
  // Tells a Poll further up the stack that impl_ is gone. The flag itself is a local of that Poll,
  // so it outlives the client.
  if (impl_->destroyed != nullptr) *impl_->destroyed = true;
}

HttpClient::Handle HttpClient::GetText(const std::string& url, Done done, const HttpOptions& options) {
  return Start(Kind::Text, url, {}, {}, std::move(done), options);
}

HttpClient::Handle HttpClient::GetImage(const std::string& url, Done done, const HttpOptions& options) {
  return Start(Kind::Image, url, {}, {}, std::move(done), options);
}

HttpClient::Handle HttpClient::Post(const std::string& url, std::string body, const std::string& content_type,
                                    Done done, const HttpOptions& options) {
  return Start(Kind::Post, url, std::move(body), content_type, std::move(done), options);
}

HttpClient::Handle HttpClient::Start(Kind kind, const std::string& url, std::string body,
                                     const std::string& content_type, Done done, const HttpOptions& options) {
  // Taken before any check, so a refused request has a handle too and can be cancelled before its
  // failure is delivered.
  const Handle handle = next_handle++;
  // Captures `done` by reference. Once the callback has moved into the transfer, it has to be
  // moved back before refusing, or the caller would never be called.
  auto refuse = [&](HttpState state, const std::string& why) {
    Log::Warning("HTTP request not sent: ", why);
    impl_->Finish(handle, std::move(done), Failure(state, why));
    return handle;
  };
  if (!HttpAddress::IsWeb(url)) {
    const std::string scheme = HttpAddress::Scheme(url);
    return refuse(HttpState::ConnectionError,
                  "only http and https addresses are fetched, not " + (scheme.empty() ? "an address without a scheme" : scheme));
  }
  if (options.https_only && HttpAddress::Scheme(url) != "https") {
    return refuse(HttpState::ConnectionError, "only https addresses are fetched here, not " + HttpAddress::Scheme(url));
  }
  // A line break would end the Content-Type line early and let the rest pass as further headers.
  if (content_type.find_first_of("\r\n") != std::string::npos) {
    return refuse(HttpState::ConnectionError, "content type holds a line break");
  }
  if (impl_->multi == nullptr) return refuse(HttpState::ConnectionError, "HTTP client did not start");

  auto transfer = std::make_unique<Transfer>();
  transfer->handle = handle;
  transfer->done = std::move(done);
  transfer->image = kind == Kind::Image;
  transfer->max_bytes = options.max_response_bytes;
  transfer->request_body = std::move(body);
  transfer->easy = curl_easy_init();
  CURL* easy = transfer->easy;
  if (easy == nullptr) {
    done = std::move(transfer->done);
    return refuse(HttpState::ConnectionError, "libcurl could not make a transfer");
  }

  // 15.0 seconds become 15000 ms. The floor of 1 matters because libcurl reads a zero total
  // timeout as no limit, and a zero low-speed time switches that check off: 0.4 stall seconds
  // round to 0 and are raised to 1.
  const long timeout_ms = std::max(1L, std::lround(options.timeout_seconds * 1000.0));
  const long stall_seconds = std::max(1L, std::lround(options.stall_seconds));
  const char* protocols = options.https_only ? "https" : "http,https";
  // The options that keep the request safe must take; one that does not refuses the request.
  bool safe = curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
  // The system's certificate folder stays in use beside the extra file.
  if (safe && !options.extra_ca_file.empty()) {
    safe = curl_easy_setopt(easy, CURLOPT_CAINFO, options.extra_ca_file.c_str()) == CURLE_OK;
  }
  if (!safe) {
    done = std::move(transfer->done);
    return refuse(HttpState::ConnectionError, "libcurl refused the request's settings");
  }
  // Lets Poll get from a finished easy handle back to its Transfer, and so to the request's
  // handle.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteResponse);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // Keeps libcurl from using signals for its timeouts, which do not mix well with a threaded
  // program.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout_ms);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, stall_seconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, HttpOptions::kStallBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stall_seconds);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Ends the request early when the server announces too large a size; WriteResponse catches
  // answers that announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_response_bytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Furrowmark/0.1");
  // Small reads: a poll then moves at most about a hundred kilobytes of a large download (libcurl
  // reads a bounded number of times a poll), so no one frame pays for a whole picture.
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 1024L);
  if (kind == Kind::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes, so they stay in the transfer. The explicit size below
    // allows a body with zero bytes in it.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->request_body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->request_body.size()));
    transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + content_type).c_str());
    // No wait for a "100 Continue" that many servers never send.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  }

  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    done = std::move(transfer->done);
    return refuse(HttpState::ConnectionError, "libcurl could not queue the request");
  }
  // Only queued so far: the transfer starts moving at the next Poll.
  impl_->running.emplace(handle, std::move(transfer));
  return handle;
}

// Looks through the maps in the order a request passes them. Stale entries in the order vectors
// are left for Poll to drop, and a decoding thread runs on with its own share of the job.
bool HttpClient::Cancel(Handle handle) {
  if (auto it = impl_->running.find(handle); it != impl_->running.end()) {
    impl_->Detach(*it->second);
    impl_->running.erase(it);
    return true;
  }
  if (impl_->decoding.erase(handle) > 0) return true;
  return impl_->finished.erase(handle) > 0;
}

void HttpClient::Poll() {
  // Requests that finish during this poll's callbacks wait for the next poll.
  std::vector<Handle> ready;
  ready.swap(impl_->finished_order);

  if (!impl_->running.empty()) {
    int still_running = 0;
    curl_multi_perform(impl_->multi, &still_running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // Read now, because the message is no longer valid once Detach removes its easy handle.
      const CURLcode code = message->data.result;
      char* owner = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
      if (owner == nullptr) continue;
      const Handle handle = reinterpret_cast<Transfer*>(owner)->handle;
      const auto it = impl_->running.find(handle);
      if (it == impl_->running.end()) continue;
      // Owned locally from here: ResultOf still needs the easy handle for the status, and the
      // transfer is freed at the end of this pass.
      std::unique_ptr<Transfer> transfer = std::move(it->second);
      impl_->running.erase(it);
      impl_->Detach(*transfer);
      HttpResult result = ResultOf(*transfer, code);
      // A failed image request has nothing to decode and is delivered like any other.
      if (transfer->image && result.Succeeded()) {
        std::shared_ptr<DecodeJob> job = StartDecode(std::move(result.body));
        impl_->decoding.emplace(handle, Impl::Decoding{std::move(transfer->done), std::move(result), std::move(job)});
        impl_->decoding_order.push_back(handle);
        continue;
      }
      // Goes around Finish, whose queue was already swapped out, so this result is delivered in
      // this poll and not the next.
      impl_->finished.emplace(handle, Impl::Finished{std::move(transfer->done), std::move(result)});
      ready.push_back(handle);
    }
  }

  // Decoded images join this poll's deliveries; the texture is made here, on the main thread.
  std::erase_if(impl_->decoding_order, [&](Handle handle) {
    auto it = impl_->decoding.find(handle);
    if (it == impl_->decoding.end()) return true;  // cancelled
    DecodeJob& job = *it->second.job;
    if (!job.finished.load(std::memory_order_acquire)) return false;
    HttpResult result = std::move(it->second.result);
    // The downloaded bytes return to `body`, so the callback gets the original file whether or not
    // it decoded.
    result.body = std::move(job.bytes);
    if (job.decoded) {
      result.texture = Texture::FromPixels(job.image.width, job.image.height, std::move(job.image.rgba));
    } else {
      result.state = HttpState::DataProcessingError;
      result.error = job.error;
    }
    impl_->finished.emplace(handle, Impl::Finished{std::move(it->second.done), std::move(result)});
    impl_->decoding.erase(it);
    ready.push_back(handle);
    return true;
  });

  bool destroyed = false;
  impl_->destroyed = &destroyed;
  for (Handle handle : ready) {
    auto it = impl_->finished.find(handle);
    if (it == impl_->finished.end()) continue;  // cancelled by an earlier callback
    // Moved out before the call, since the callback may start, cancel or destroy requests and
    // change the map. Cancelling its own handle from inside therefore returns false.
    Impl::Finished finished = std::move(it->second);
    impl_->finished.erase(it);
    // A callback that throws is logged, and the remaining ones still run.
    try {
      if (finished.done) finished.done(finished.result);
    } catch (const std::exception& e) {
      Log::Error("HTTP completion threw: ", e.what());
    } catch (...) {
      Log::Error("HTTP completion threw");
    }
    // impl_ no longer exists here, so nothing after this may be touched and the remaining
    // callbacks are not called.
    if (destroyed) return;
  }
  impl_->destroyed = nullptr;
}

std::size_t HttpClient::Pending() const {
  // Sums the maps and not the order vectors, which could still count cancelled requests.
  return impl_->running.size() + impl_->decoding.size() + impl_->finished.size();
}

}  // namespace fm
