// The engine's loops (all draws first, no per-agent branches, the outcome
// worked out per option) replaced a straightforward agent-by-agent engine
// after a bit-for-bit comparison of every probability after every iteration
// over 500 seeds at every level. The fingerprint below is what that
// straightforward engine gave (with GCC at -O2 and -O0 and with Clang at
// -O2): a change that alters any run changes it.
#include <gtest/gtest.h>

#include <cstring>

#include "commutesim/core/adaptation_run.h"
#include "toolkit/core/random.h"

using namespace commutesim;

TEST(EngineIdentity, EveryProbabilityAsTheStraightforwardEngineGaveIt) {
  // FNV-1a over the bits of every probability of every agent after every
  // iteration of runs on seeds 1..200 at each level.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto mix = [&hash](std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash ^= (v >> (8 * i)) & 0xff;
      hash *= 0x100000001b3ull;
    }
  };
  for (double level : CriticalLevels)
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      toolkit::UniformSource source;
      source.seedNextRun(seed);
      RunHooks hooks;
      AdaptationRun<toolkit::UniformSource> run(source, hooks, level);
      run.setUpRun();
      do {
        run.iterate();
        for (const Agent& a : run.state.agents)
          for (double p : a.probabilities) {
            std::uint64_t bits;
            std::memcpy(&bits, &p, sizeof bits);
            mix(bits);
          }
      } while (run.state.running);
    }
  EXPECT_EQ(hash, 0x1deb34f32f05e2d0ull);
}
