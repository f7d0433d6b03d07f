#pragma once
// The baseline each whole-run benchmark stands beside: the same number of
// uniform draws from the same source, reseeded as a run reseeds, with nothing
// else done to them.
#include <benchmark/benchmark.h>

#include "toolkit/core/random.h"

inline void MeasureBareUniformDraws(benchmark::State& state, int draws) {
  toolkit::UniformSource source;
  for (auto _ : state) {
    source.reseed();
    double sum = 0;
    for (int i = 0; i < draws; ++i) sum += source.real();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["draws/s"] =
      benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kIsIterationInvariantRate);
}
