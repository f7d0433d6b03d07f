// The engine's loops (all draws first, no per-agent branches, the outcome
// worked out per option) against the straightforward engine they replace:
// every agent's probabilities, bit for bit, after every iteration, over many
// seeds at every level.
#include <gtest/gtest.h>

#include <cstring>

#include "commutesim/adaptation_run.h"
#include "tests/commutesim/reference_run.h"
#include "toolkit/random.h"

using namespace commutesim;
using toolkit::UniformSource;

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(EngineIdentity, EveryProbabilityBitForBitOverManySeeds) {
  for (double level : CriticalLevels) {
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
      SCOPED_TRACE(::testing::Message() << "level " << level << ", seed " << seed);
      UniformSource fastSource, referenceSource;
      fastSource.seedNextRun(seed);
      referenceSource.seedNextRun(seed);
      RunHooks hooks;
      reference::RunHooks referenceHooks;
      AdaptationRun<UniformSource> fast(fastSource, hooks, level);
      reference::AdaptationRun<UniformSource> slow(referenceSource, referenceHooks, level);
      fast.setUpRun();
      slow.setUpRun();
      do {
        fast.iterate();
        slow.iterate();
        ASSERT_EQ(fast.state.choiceCounts, slow.state.choiceCounts);
        ASSERT_EQ(fast.state.preferenceCounts, slow.state.preferenceCounts);
        for (int i = 0; i < AgentCount; ++i) {
          ASSERT_EQ(fast.state.agents[i].choice, slow.state.agents[i].choice) << "agent " << i;
          for (int k = 0; k < OptionCount; ++k)
            ASSERT_TRUE(sameBits(fast.state.agents[i].probabilities[k],
                                 slow.state.agents[i].probabilities[k]))
                << "agent " << i << ", option " << k + 1 << ", iteration "
                << fast.state.iteration;
        }
      } while (fast.state.running);
      EXPECT_FALSE(slow.state.running);
      // Both drew the same number of reals: the next draws agree.
      EXPECT_EQ(fastSource.real(), referenceSource.real());
    }
  }
}
