/*
 * Times reading and writing the total cash on the GameController instance; the harness and data
 * for ten trucks are set up before each loop, outside the timing.
 */
#include <benchmark/benchmark.h>

#include "game/data/GameController.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

void BM_GetTotalCash(benchmark::State& state) {
  GameHarness game;
  GameController& controller = GameController::Instance();
  controller.PopulateTrucksData(10, std::vector<bool>(10, false));
  // DoNotOptimize keeps the otherwise unused result from being optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(controller.GetTotalCash());
}
BENCHMARK(BM_GetTotalCash);

void BM_SetTotalCash(benchmark::State& state) {
  GameHarness game;
  GameController& controller = GameController::Instance();
  controller.PopulateTrucksData(10, std::vector<bool>(10, false));
  int cash = 0;
  // Counts up from 1, so no call repeats the amount set just before.
  for (auto _ : state) controller.SetTotalCash(++cash);
}
BENCHMARK(BM_SetTotalCash);

}  // namespace
}  // namespace fm
