/*
 * Keeps one global pointer that Use replaces and Client returns.
 */
#include "platform/net/Http.h"

namespace fm {

namespace {
HttpClient* installed = nullptr;
}

void Http::Use(HttpClient* client) { installed = client; }

HttpClient* Http::Client() { return installed; }

}  // namespace fm
