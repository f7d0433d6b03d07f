// One whole adaptation run with empty hooks (set-up, 100 iterations of 100
// agents, the end line), beside the 10,000 bare uniform draws that such a run
// makes: the difference is what choosing, learning and counting cost. And the
// experiment mode: 10,000 runs at level 0.2 on 1 and on 2 threads.
#include <benchmark/benchmark.h>

#include "bench/bare_draws.h"

#include "commutesim/core/adaptation_run.h"
#include "commutesim/core/batch.h"
#include "toolkit/core/batch.h"
#include "toolkit/core/random.h"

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

void Batch10000Runs(benchmark::State& state) {
  toolkit::BatchPlan plan = batchPlan({0.2, false});
  plan.runs = 10000;
  plan.jobs = static_cast<int>(state.range(0));
  plan.masterSeed = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(toolkit::runBatch(plan, [](std::string_view) { return true; }));
  state.counters["runs/s"] = benchmark::Counter(plan.runs, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Batch10000Runs)->ArgName("jobs")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
