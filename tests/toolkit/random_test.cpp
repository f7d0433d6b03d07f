#include <gtest/gtest.h>

#include <array>
#include <set>

#include "toolkit/random.h"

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

// Run k of a master seed: distinct seeds for distinct runs and masters,
// and the same function wherever it is asked.
TEST(RunSeeds, DerivedFromMasterSeedAndRunNumber) {
  std::set<std::uint64_t> seeds;
  for (std::uint64_t master : {0ull, 1ull, 2ull, 18446744073709551615ull})
    for (std::uint64_t k = 1; k <= 2000; ++k) seeds.insert(runSeed(master, k));
  EXPECT_EQ(seeds.size(), 4u * 2000u);
  const RunSeeds fromMaster(42);
  EXPECT_EQ(fromMaster.masterSeed(), 42u);
  EXPECT_EQ(fromMaster.seedOfRun(1), runSeed(42, 1));
  EXPECT_EQ(fromMaster.seedOfRun(7), runSeed(42, 7));
  // From the clock, every run its own seed.
  const RunSeeds fromClock;
  EXPECT_FALSE(fromClock.masterSeed());
  EXPECT_NE(fromClock.seedOfRun(1), fromClock.seedOfRun(1));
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
