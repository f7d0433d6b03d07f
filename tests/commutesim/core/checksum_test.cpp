#include <gtest/gtest.h>

#include "tests/common/checksum.h"
#include "commutesim/core/adaptation_run.h"

using namespace commutesim;

namespace {

struct Summing : RunHooks {
  Checksum sum;
  void logIteration(const Counts& choices, const Counts& preferences) override {
    for (int c : choices) sum.add(c);
    for (int p : preferences) sum.add(p);
  }
};

}  // namespace

// Runs of fixed draws at every critical level give the same results on every
// build, down to the last bit of every commuter's probabilities and rates.
TEST(AdaptationRunResults, FixedRunsGiveTheirKnownChecksum) {
  Summing hooks;
  for (double level : CriticalLevels) {
    FixedSource source(11);
    AdaptationRun<FixedSource> run(source, hooks, level);
    run.execute();
    for (const Agent& a : run.state.agents) {
      for (double p : a.probabilities) hooks.sum.add(p);
      hooks.sum.add(a.successRate).add(a.failureRate);
    }
  }
  EXPECT_EQ(hooks.sum.value(), 14549936774149370793ull);
}
