#include <gtest/gtest.h>

#include "tests/common/checksum.h"
#include "meansim/core/sampling_run.h"

using namespace meansim;

namespace {

// Every number a run hands to the screen goes into the checksum.
struct Summing : SamplingHooks {
  Checksum sum;
  void showSamplesDrawn(int n) override { sum.add(n); }
  void drawSampleChart(const Frequencies& f) override {
    for (double x : f) sum.add(x);
  }
  void drawMeanDistribution(const ClassCounts& counts, int n, double mean, double se) override {
    for (int c : counts) sum.add(c);
    sum.add(n).add(mean).add(se);
  }
  void drawNormalCurve(double mean, double se) override { sum.add(mean).add(se); }
};

}  // namespace

// A run of fixed draws gives the same results on every build.
TEST(SamplingRunResults, AFixedRunGivesItsKnownChecksum) {
  FixedSource source(2026);
  Summing hooks;
  SamplingRun<FixedSource> run(source, hooks);
  run.execute(1, 1);  // 500 samples of 30
  hooks.sum.add(run.sampleMean);
  EXPECT_EQ(hooks.sum.value(), 11235831676157318496ull);
}
