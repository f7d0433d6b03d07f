// A whole battle of 100 against 100 soldiers, both hitting with 0.1, through
// display hooks that draw nothing and with no pauses: the cost of the battle
// engine alone.
#include <benchmark/benchmark.h>

#include "battlesim/battle.h"
#include "toolkit/random.h"

namespace {

void WholeBattle100v100(benchmark::State& state) {
  battlesim::RunParameters parameters;
  parameters.initialStrength = {{100, 100}};
  parameters.hitProbability = {{0.1, 0.1}};
  toolkit::UniformSource source;
  battlesim::BattleHooks<toolkit::UniformSource> hooks;  // draws nothing, never pauses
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

}  // namespace

BENCHMARK_MAIN();
