// Preference store: reads come from the in-memory copy, writes are one committed SQLite UPSERT
// each (WAL, synchronous=NORMAL). The write benchmarks also report the median and 99th
// percentile of single calls, since a checkpoint now and then lifts the mean.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

/// A store holding what a player's store holds after a while: a few dozen keys of each type.
struct Fixture {
  TempFolder folder;
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(folder.Path() / "prefs.db");

  Fixture() {
    for (int i = 0; i < 40; ++i) {
      store->SetString("Text" + std::to_string(i), "value number " + std::to_string(i));
      store->SetInt("Count" + std::to_string(i), i);
      store->SetFloat("Level" + std::to_string(i), static_cast<float>(i) * 0.25f);
    }
    store->SetString("PlayerName", "Farmer Joe");
    store->SetFloat("MusicVolume", 0.8f);
  }
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_PreferenceReadString(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) {
    std::string value = fixture.store->GetString("PlayerName", "nobody");
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_PreferenceReadString);

void BM_PreferenceReadFloat(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) {
    float value = fixture.store->GetFloat("MusicVolume", 1.0f);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_PreferenceReadFloat);

void BM_PreferenceWriteInt(benchmark::State& state) {
  Fixture fixture;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  int cash = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    fixture.store->SetInt("Cash", ++cash);
    auto end = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_PreferenceWriteInt);

void BM_PreferenceWriteString(benchmark::State& state) {
  Fixture fixture;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  std::string value = "Vehicles/Vehicle (0)";
  int n = 0;
  for (auto _ : state) {
    value.back() = static_cast<char>('0' + (++n % 10));
    auto start = std::chrono::steady_clock::now();
    fixture.store->SetString("SelectedVehicle", value);
    auto end = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_PreferenceWriteString);

}  // namespace
}  // namespace fm
