// The sampling run of 2000 samples of 100 with empty hooks, beside the
// 200,000 bare uniform draws that it makes: the difference is what the
// cumulative search, the counts and the classification cost. Also the cost
// of one redraw of the distribution panel. And the experiment mode: 1,000
// such runs on 1 and on 2 threads.
#include <benchmark/benchmark.h>

#include "bench/bare_draws.h"

#include "meansim/core/batch.h"
#include "meansim/core/charts.h"
#include "toolkit/core/batch.h"
#include "meansim/core/sampling_run.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/random.h"

using namespace meansim;

namespace {

constexpr int SampleSizeItem = 3;       // n = 100
constexpr int RepetitionItem = 3;       // R = 2000
constexpr int DrawsPerRun = 100 * 2000;

void WholeRunEmptyHooks(benchmark::State& state) {
  toolkit::UniformSource source;
  SamplingHooks hooks;
  for (auto _ : state) {
    SamplingRun<toolkit::UniformSource> run(source, hooks);
    run.execute(SampleSizeItem, RepetitionItem);
    benchmark::DoNotOptimize(run.meanClassCounts);
  }
  state.counters["draws/s"] =
      benchmark::Counter(DrawsPerRun, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(WholeRunEmptyHooks)->Unit(benchmark::kMicrosecond);

void BareUniformDraws(benchmark::State& state) { MeasureBareUniformDraws(state, DrawsPerRun); }
BENCHMARK(BareUniformDraws)->Unit(benchmark::kMicrosecond);

void Batch1000Runs(benchmark::State& state) {
  toolkit::BatchPlan plan = batchPlan({SampleSizeItem, RepetitionItem, PopulationTable});
  plan.runs = 1000;
  plan.jobs = static_cast<int>(state.range(0));
  plan.masterSeed = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(toolkit::runBatch(plan, [](std::string_view) { return true; }));
  state.counters["runs/s"] = benchmark::Counter(plan.runs, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Batch1000Runs)->ArgName("jobs")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->Iterations(1)->UseRealTime();

// One redraw of the distribution panel: a clear, 20 bars and the curve.
void OneMeanDistributionDrawing(benchmark::State& state) {
  toolkit::Canvas canvas(220, 340);
  ClassCounts counts{};
  for (int c = 0; c < ClassCount; ++c) counts[static_cast<std::size_t>(c)] = 100 * (c % 7);
  for (auto _ : state) {
    plotMeanDistribution(canvas, counts, 2000, 37.5, 3.913);
    benchmark::DoNotOptimize(canvas.pixel(100, 300));
  }
}
BENCHMARK(OneMeanDistributionDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
