// One whole adaptation run with empty hooks (set-up, 100 iterations of 100
// agents, the end line), beside the 10,000 bare uniform draws that such a run
// makes: the difference is what choosing, learning and counting cost.
#include <benchmark/benchmark.h>

#include "bench/bare_draws.h"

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
    benchmark::DoNotOptimize(run.state.preferenceCounts);
  }
  state.counters["draws/s"] =
      benchmark::Counter(static_cast<double>(DrawsPerRun), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(WholeRunEmptyHooks)->ArgName("level_item")->DenseRange(0, 3);

void BareUniformDraws(benchmark::State& state) { MeasureBareUniformDraws(state, DrawsPerRun); }
BENCHMARK(BareUniformDraws);

}  // namespace

BENCHMARK_MAIN();
