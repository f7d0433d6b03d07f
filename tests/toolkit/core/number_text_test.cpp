// Numbers as text on every platform: the same texts from the standard
// library's conversions where the build has them and from the fallback where
// it does not.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "toolkit/core/number_text.h"

using namespace toolkit;

// The standard-library path and the fallback must both give these texts, with the shorter of plain
// and exponent form winning and ties going to plain: 1000 beats 1e+03, 0.001 ties with 1e-03 and
// stays plain, and 0.0001 (six characters) loses to 1e-04 (five), as 1e5 loses to 1e+05.
TEST(NumberText, ShortestTextReadsBackAndChoosesTheShorterForm) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct { double value; const char* text; } cases[] = {
      {0.0, "0"}, {-0.0, "-0"}, {1.0, "1"}, {-2.5, "-2.5"}, {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"}, {37.5, "37.5"}, {123456789.0, "123456789"},
      {1e20, "1e+20"}, {1e21, "1e+21"}, {1.5e-7, "1.5e-07"}, {0.001, "0.001"},
      {0.0001, "1e-04"}, {1e-5, "1e-05"}, {100.0, "100"}, {1000.0, "1000"},
      {1e5, "1e+05"}, {123000.0, "123000"}, {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"}, {inf, "inf"}, {-inf, "-inf"},
      {86.60254037844386, "86.60254037844386"}, {7.108, "7.108"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shortestText(c.value), c.text) << c.text;
    EXPECT_EQ(shortestTextFallback(c.value), c.text) << c.text;
  }
}

TEST(NumberText, TheFallbackAgreesWithTheStandardConversionOverManyValues) {
  // A fixed generator seed makes every run compare the same values.
  std::mt19937_64 gen(20261213);
  int compared = 0;
  for (int i = 0; i < 30000; ++i) {
    // Every bit pattern of a finite double, and values of the sizes runs produce.
    std::uint64_t bits = gen();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // Odd steps take 53 random bits as a fraction in [0, 1) and scale it by a power of ten from
    // 10^-3 to 10^5, since i % 9 - 3 runs from -3 to 5.
    if (i % 2) v = std::ldexp(static_cast<double>(gen() >> 11), -53) * std::pow(10.0, i % 9 - 3);
    // Raw bit patterns can be infinities or NaNs; these are skipped and not counted, and the last
    // check asks that more than 20000 of the 30000 were compared.
    if (!std::isfinite(v)) continue;
    const std::string text = shortestTextFallback(v);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    ASSERT_EQ(error, std::errc());
    ASSERT_EQ(text, std::string(buffer, end)) << "value with bits " << bits;
#endif
    ++compared;
  }
  EXPECT_GT(compared, 20000);
}

TEST(NumberText, FixedAndGeneralTextsAsTheDesktopShowsThem) {
  // fixedText rounds the stored double, not its decimal spelling: 0.245 is stored just below and
  // gives 0.24, 0.125 is exact and rounds away from zero to 0.13, and a negative value that rounds
  // to zero keeps its sign, though -0.0 itself does not.
  EXPECT_EQ(fixedText(0.245, 2), "0.24");  // the double just below 0.245
  EXPECT_EQ(fixedText(2.5, 0), "3");  // an exact half rounds away from zero
  EXPECT_EQ(fixedText(0.125, 2), "0.13");
  EXPECT_EQ(fixedText(-0.5, 0), "-1");
  EXPECT_EQ(fixedText(0.004, 2), "0.00");
  EXPECT_EQ(fixedText(99.96, 1), "100.0");
  EXPECT_EQ(fixedText(1e20, 0), "100000000000000000000");
  EXPECT_EQ(fixedText(-0.04, 1), "-0.0");
  EXPECT_EQ(fixedText(37.5, 1), "37.5");
  EXPECT_EQ(generalText(1e6, 6), "1e+06");
  EXPECT_EQ(generalText(0.1, 17), "0.10000000000000001");
  EXPECT_EQ(generalText(1.0 / 3, 6), "0.333333");
  EXPECT_EQ(generalText(0.00012345, 3), "0.000123");
  EXPECT_EQ(generalText(123456789.0, 6), "1.23457e+08");
  EXPECT_EQ(generalText(999999.5, 6), "1e+06");
  EXPECT_EQ(generalText(0.0, 6), "0");
  EXPECT_EQ(generalText(-0.0, 6), "0");
  EXPECT_EQ(fixedText(-0.0, 1), "0.0");
  // With 2 as the last argument each text has exactly two decimals; 0.995 is stored just below, so
  // it gives 0.99.
  EXPECT_EQ(fixedSignificantText(0.123456, 5, 2), "0.12");
  EXPECT_EQ(fixedSignificantText(0.1, 5, 2), "0.10");
  EXPECT_EQ(fixedSignificantText(0.995, 2, 2), "0.99");
  EXPECT_EQ(fixedSignificantText(1.0, 5, 2), "1.00");
}
