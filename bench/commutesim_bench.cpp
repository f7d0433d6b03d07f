// One whole adaptation run with empty hooks (set-up, 100 iterations of 100
// agents, the end line), beside the 10,000 bare uniform draws that such a run
// makes: the difference is what choosing, learning and counting cost.
#include <benchmark/benchmark.h>

#include "commutesim/adaptation_run.h"
#include "toolkit/random.h"

using namespace commutesim;

namespace {

constexpr int DrawsPerRun = AgentCount * IterationLimit;

void WholeRunEmptyHooks(benchmark::State& state) {
  toolkit::UniformSource source;
  RunHooks hooks;
  const double level = CriticalLevels[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    AdaptationRun<toolkit::UniformSource> run(source, hooks, level);
    run.execute();
    benchmark::DoNotOptimize(run.State.PreferenceCounts);
  }
  state.counters["draws/s"] =
      benchmark::Counter(static_cast<double>(DrawsPerRun), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(WholeRunEmptyHooks)->ArgName("level_item")->DenseRange(0, 3);

// The same number of draws from the same source, reseeded as a run reseeds.
void BareUniformDraws(benchmark::State& state) {
  toolkit::UniformSource source;
  for (auto _ : state) {
    source.reseed();
    double sum = 0;
    for (int i = 0; i < DrawsPerRun; ++i) sum += source.real();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["draws/s"] =
      benchmark::Counter(static_cast<double>(DrawsPerRun), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BareUniformDraws);

}  // namespace

BENCHMARK_MAIN();
