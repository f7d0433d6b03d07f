/*
 * Checks the toolkit's numeric helpers: rounding halves to even, strict parsing of decimal
 * integers and floating-point numbers, fixed-point formatting and cutting text to a number of
 * characters. Any rejected input throws an Error whose message quotes the input unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/numeric.h"

using namespace toolkit;

TEST(Numeric, RoundHalfEven) {
  // Exact halves go to the even neighbour: 2.5 gives 2, 329.5 gives 330 and 330.5 also gives 330.
  // Values off the half, such as 2.51, round to the nearest integer.
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                          {24.0, 24}, {329.5, 330}, {330.5, 330}, {0.49, 0},
                                          {2.51, 3}};
  for (auto [x, r] : cases) EXPECT_EQ(roundHalfEven(x), r) << x;
}

TEST(Numeric, StrToIntAcceptsDecimalWithLeadingBlanksAndSign) {
  const std::pair<const char*, int> ok[] = {{"100", 100},      {"  7", 7},         {"+5", 5},
                                            {"-0", 0},         {"0000000001", 1},  {"-12", -12},
                                            {"2147483647", 2147483647}, {"-2147483648", INT_MIN}};
  for (auto [text, v] : ok) EXPECT_EQ(strToInt(QString::fromUtf8(text)), v) << text;
}

TEST(Numeric, StrToIntRejectsEverythingElseWithConversionText) {
  // Trailing blanks, tabs, full-width digits, separators and values past the int range such as
  // "2147483648" are all rejected.
  for (const char* text : {"", " ", "1e2", "0x10", "$10", "1.0", "10 ", "+", "- 1", "１００",
                           "2147483648", "99999999999999999999", "1,5", "\t1", "nan"}) {
    try {
      strToInt(QString::fromUtf8(text));
      ADD_FAILURE() << "accepted " << text;
    } catch (const Error& e) {
      EXPECT_EQ(messageOf(e), QStringLiteral("'%1' は整数ではありません").arg(QString::fromUtf8(text)));
    }
  }
}

TEST(Numeric, StrToFloat) {
  const std::pair<const char*, double> ok[] = {{"0.1", 0.1}, {" 1", 1.0},  {"-0.1", -0.1},
                                               {"1e2", 100}, {"+.5", 0.5}, {"1.", 1.0},
                                               {"1.01", 1.01}, {"0", 0.0}, {"2E-1", 0.2}};
  for (auto [text, v] : ok) EXPECT_DOUBLE_EQ(strToFloat(QString::fromUtf8(text)), v) << text;
  // A value beyond double range ("1e400") and the words nan and inf are rejected, as well as
  // malformed forms like "1e" and "1..2".
  for (const char* text : {"", ".", "nan", "inf", "1,5", "0x10", "$1", "1e", "1e400", "0.1 ",
                           "１", "--1", "1..2"}) {
    try {
      strToFloat(QString::fromUtf8(text));
      ADD_FAILURE() << "accepted " << text;
    } catch (const Error& e) {
      EXPECT_EQ(messageOf(e),
                QStringLiteral("'%1' は浮動小数点数ではありません").arg(QString::fromUtf8(text)));
    }
  }
}

TEST(Numeric, FixedFormatAndCut) {
  // The last argument is the number of digits after the point, so 0.123456 becomes "0.12".
  EXPECT_EQ(floatToStrFixed(0.1, 5, 2), QStringLiteral("0.10"));
  EXPECT_EQ(floatToStrFixed(1.0, 5, 2), QStringLiteral("1.00"));
  EXPECT_EQ(floatToStrFixed(0.123456, 5, 2), QStringLiteral("0.12"));
  // Keeps the first 10 of the 12 characters; text already within the limit comes back unchanged.
  EXPECT_EQ(cutString(QStringLiteral("000000000100"), 10), QStringLiteral("0000000001"));
  EXPECT_EQ(cutString(QStringLiteral("abc"), 10), QStringLiteral("abc"));
  // A character outside the basic plane counts as one and is never split.
  const QString wide = QString::fromUtf8("a\xF0\x9F\x98\x80" "b");
  EXPECT_EQ(cutString(wide, 2), QString::fromUtf8("a\xF0\x9F\x98\x80"));
}
