#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace fm {

/// All threads' processor time so far (the software rasteriser's included): steadier than the
/// wall clock on a busy machine.
inline double ProcessCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// Times single frames so a benchmark can report the median and the 99th percentile, which a
/// mean hides.
class FrameTimes {
 public:
  template <class Frame>
  void Time(Frame frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  void Add(double milliseconds) { milliseconds_.push_back(milliseconds); }

  void Report(benchmark::State& state) const {
    state.counters["median_ms"] = Percentile(0.5);
    state.counters["p99_ms"] = Percentile(0.99);
  }
  /// The same in microseconds, for steps far shorter than a rendered frame.
  void ReportMicroseconds(benchmark::State& state) const {
    state.counters["median_us"] = Percentile(0.5) * 1000.0;
    state.counters["p99_us"] = Percentile(0.99) * 1000.0;
  }

  double Percentile(double fraction) const {
    if (milliseconds_.empty()) return 0.0;
    std::vector<double> samples = milliseconds_;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
  }

 private:
  std::vector<double> milliseconds_;
};

}  // namespace fm
