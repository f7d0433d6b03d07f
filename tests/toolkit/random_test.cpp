#include <gtest/gtest.h>

#include <array>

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
