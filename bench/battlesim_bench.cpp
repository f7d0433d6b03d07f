// A whole battle of 100 against 100 soldiers, both hitting with 0.1, through
// display hooks that draw nothing and with no pauses: the cost of the battle
// engine alone. And the experiment mode: 100,000 such battles on 1 and on 2
// threads. And the 1,000 silent battles that the theory on the chart runs
// when a battle starts (their two shares in turn).
#include <benchmark/benchmark.h>

#include "battlesim/core/batch.h"
#include "battlesim/core/battle.h"
#include "battlesim/core/theory.h"
#include "toolkit/core/batch.h"
#include "toolkit/core/random.h"

namespace {

void WholeBattle100v100(benchmark::State& state) {
  battlesim::RunParameters parameters;
  parameters.initialStrength = {{100, 100}};
  parameters.hitProbability = {{0.1, 0.1}};
  toolkit::UniformSource source;
  battlesim::BattleHooks hooks;  // draws nothing, never pauses
  long rounds = 0;
  for (auto _ : state) {
    battlesim::Battle<toolkit::UniformSource> battle(source, parameters, hooks);
    battle.start();
    rounds += battle.finalRound;
    benchmark::DoNotOptimize(battle.liveStrength);
  }
  state.counters["rounds"] = benchmark::Counter(double(rounds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WholeBattle100v100)->Unit(benchmark::kMicrosecond);

void Batch100000Battles(benchmark::State& state) {
  battlesim::RunParameters parameters;
  parameters.initialStrength = {{100, 100}};
  parameters.hitProbability = {{0.1, 0.1}};
  toolkit::BatchPlan plan = battlesim::batchPlan(parameters);
  plan.runs = 100000;
  plan.jobs = static_cast<int>(state.range(0));
  plan.masterSeed = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(toolkit::runBatch(plan, [](std::string_view) { return true; }));
  state.counters["runs/s"] = benchmark::Counter(plan.runs, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Batch100000Battles)->ArgName("jobs")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->Iterations(1)->UseRealTime();

void ForecastOf1000Battles(benchmark::State& state) {
  battlesim::RunParameters parameters;
  parameters.initialStrength = {{100, static_cast<int>(state.range(0))}};
  parameters.hitProbability = {{0.1, 0.1}};
  std::uint64_t seed = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(battlesim::forecastBattles(parameters, seed++));
}
BENCHMARK(ForecastOf1000Battles)->ArgName("right")->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
