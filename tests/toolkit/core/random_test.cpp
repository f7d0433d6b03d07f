#include <gtest/gtest.h>

#include <array>
#include <set>

#include "toolkit/core/random.h"

using namespace toolkit;

TEST(UniformSource, RealsInHalfOpenUnitIntervalAndIntegersUnbiased) {
  UniformSource src(12345);
  double lo = 1, hi = 0, sum = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const double u = src.real();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    lo = std::min(lo, u);
    hi = std::max(hi, u);
    sum += u;
  }
  EXPECT_NEAR(sum / n, 0.5, 0.005);
  std::array<int, 7> counts{};
  for (int i = 0; i < 70000; ++i) {
    const int v = src.integer(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    ++counts[v];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
  EXPECT_EQ(src.integer(1), 0);
}

// Seeds that differ in any bit start unrelated streams: no two of the first
// thousand seeds, nor a seed and the same with one bit flipped, share a first draw.
TEST(UniformSource, EverySeedItsOwnStream) {
  std::set<double> firstDraws;
  for (std::uint64_t seed = 0; seed < 1000; ++seed) {
    UniformSource source(seed);
    EXPECT_TRUE(firstDraws.insert(source.real()).second) << "seed " << seed;
  }
  for (std::uint64_t seed : {0ull, 3ull, 0x8000000000000000ull, 18446744073709551615ull})
    for (int bit = 0; bit < 64; ++bit) {
      UniformSource a(seed), b(seed ^ (1ull << bit));
      EXPECT_NE(a.real(), b.real()) << "seed " << seed << ", bit " << bit;
    }
  UniformSource again(7), same(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(again.integer(1000), same.integer(1000));
}

// Run k of a master seed S: run 1 is S itself, so that any seed shown, given
// back, replays its run; run k is derived from S and k, different for every k,
// and every seed, derived or from the clock, keeps to 15 digits. The seed of
// run k, as a master seed, goes on with runs k + 1, k + 2, ... of S.
TEST(RunSeeds, RunOneIsTheMasterSeedAndEveryRunKeepsTo15Digits) {
  std::set<std::uint64_t> seeds;
  const std::uint64_t masters[] = {0, 1, 2, 463180294307746ull, MaxSeed - 1, MaxSeed};
  for (std::uint64_t master : masters) {
    EXPECT_EQ(runSeed(master, 1), master);
    for (std::uint64_t k = 1; k <= 2000; ++k) {
      const std::uint64_t s = runSeed(master, k);
      ASSERT_LE(s, MaxSeed) << master << ", run " << k;
      seeds.insert(s);
    }
    for (std::uint64_t k : {2ull, 17ull, 1000ull})
      for (std::uint64_t j : {1ull, 2ull, 5ull})
        EXPECT_EQ(runSeed(runSeed(master, k), j), runSeed(master, k + j - 1))
            << master << ", run " << k << ", then " << j;
  }
  // Different masters, different series.
  EXPECT_EQ(seeds.size(), 6u * 2000u);
  for (std::uint64_t master : std::initializer_list<std::uint64_t>{0, 1, MaxSeed}) {
    std::set<std::uint64_t> series;
    for (std::uint64_t k = 1; k <= 20000; ++k) series.insert(runSeed(master, k));
    EXPECT_EQ(series.size(), 20000u) << master;
  }
  // The seeds already handed out stay what they are, on every build.
  static_assert(runSeed(5, 2) == 463180294307746ull);
  EXPECT_EQ(runSeed(5, 3), 517173571957762ull);
  EXPECT_EQ(runSeed(0, 2), 966083779398115ull);
  EXPECT_EQ(runSeed(MaxSeed, 2), 241219073614502ull);
  EXPECT_EQ(runSeed(2026, 1000000), 162727809939177ull);
  for (int i = 0; i < 10000; ++i) ASSERT_LE(clockSeed(), MaxSeed);
  EXPECT_EQ(seedFromBits(0), 0u);
  EXPECT_EQ(seedFromBits(~0ull), MaxSeed);

  const RunSeeds fromMaster(42);
  EXPECT_EQ(fromMaster.masterSeed(), 42u);
  EXPECT_EQ(fromMaster.seedOfRun(1), 42u);
  EXPECT_EQ(fromMaster.seedOfRun(7), runSeed(42, 7));
  // From the clock, every run its own seed.
  const RunSeeds fromClock;
  EXPECT_FALSE(fromClock.masterSeed());
  EXPECT_NE(fromClock.seedOfRun(1), fromClock.seedOfRun(1));
}

// The order of seeds is a permutation: each place has its seed and back.
TEST(RunSeeds, OrderOfSeedsIsAPermutation) {
  const std::uint64_t places[] = {0, 1, 12345, MaxSeed / 2, MaxSeed - 1, MaxSeed};
  for (std::uint64_t i : places) {
    const std::uint64_t s = seed_order::seedAt(i);
    ASSERT_LE(s, MaxSeed);
    EXPECT_EQ(seed_order::placeOf(s), i);
  }
  std::set<std::uint64_t> seen;
  for (std::uint64_t i = 0; i < 5000; ++i) seen.insert(seed_order::seedAt(i));
  EXPECT_EQ(seen.size(), 5000u);
}

// A seed's stream is the one it always was: the seeds given change, the
// streams of the seeds do not.
TEST(UniformSource, StreamOfASeedIsFixed) {
  UniformSource a(12345), b(MaxSeed);
  EXPECT_EQ(a.real(), 0x1.f45e98ccd36bap-2);
  EXPECT_EQ(b.real(), 0x1.242aea1a400dcp-2);
}

// A seed handed to the next run is taken by that run's reseed, once.
TEST(UniformSource, NextRunTakesTheSeedItWasGiven) {
  UniformSource source;
  EXPECT_EQ(source.runsStarted(), 0);
  source.seedNextRun(99);
  source.reseed();
  EXPECT_EQ(source.runsStarted(), 1);
  EXPECT_EQ(source.currentSeed(), 99u);
  UniformSource reference(99);
  const double first = source.real();
  EXPECT_EQ(first, reference.real());
  source.reseed();  // from the clock again
  EXPECT_NE(source.currentSeed(), 99u);
  EXPECT_EQ(source.runsStarted(), 2);
}

TEST(UniformSource, ReseedFromClockGivesNewSequences) {
  UniformSource a, b;
  a.reseed();
  b.reseed();
  EXPECT_NE(a.real(), b.real());
}

TEST(ScriptedSource, ReplaysInOrderAndReportsMisuse) {
  ScriptedSource s;
  s.addReal(0.25).addInteger(3);
  EXPECT_THROW(s.integer(5), std::logic_error);  // a real was due
  ScriptedSource t;
  t.addReal(0.25).addInteger(3);
  EXPECT_EQ(t.real(), 0.25);
  EXPECT_THROW(t.integer(3), std::logic_error);  // 3 is outside [0, 3)
  ScriptedSource u;
  EXPECT_THROW(u.real(), std::logic_error);
}
