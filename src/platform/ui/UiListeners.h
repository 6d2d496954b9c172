#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace fm {

/// Calls each listener on a copy of the list, so a listener may add or remove listeners (or
/// destroy the element) while the others run; a listener that throws is logged and skipped.
template <class... Args>
void CallListeners(const std::vector<std::function<void(Args...)>>& listeners, std::string_view what,
                   Args... args) {
  if (listeners.empty()) return;
  const auto copy = listeners;
  for (const auto& listener : copy) {
    try {
      listener(args...);
    } catch (const std::exception& error) {
      Log::Error(what, " listener failed: ", error.what());
    } catch (...) {
      Log::Error(what, " listener failed");
    }
  }
}

}  // namespace fm
