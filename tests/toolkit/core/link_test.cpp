// Links to a run: query strings read as the browser reads them, written as
// it writes them, and numbers written as its script writes them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "toolkit/core/link.h"

using namespace toolkit;

// One query holds a parameter for each reader, covering decoding, leading zeros, the 15-digit
// limit of a seed and which parameters end up refused; a parameter never asked for, like absent,
// makes no refusal.
TEST(LinkReader, ReadsEachParameterAndNamesWhatItCannotTake) {
  // seed2 has 16 digits, one more than seed keeps; n=0100 must still match 100 of Sizes, and %zz,
  // which is no valid escape, is kept as written.
  LinkReader link("?a=x+y%2Cz&flag=1&seed=000000000000042&bad%20name=1&flag=0&seed2=1234567890123456&"
                  "speed=double&n=0100&empty&x=%zz");
  static constexpr std::array<std::string_view, 2> AB = {"x y,z", "w"};
  static constexpr std::array<int, 3> Sizes = {10, 30, 100};
  EXPECT_EQ(link.oneOf("a", AB), "x y,z");  // '+' is a blank, %2C a comma
  EXPECT_EQ(link.flag("flag"), true);       // the first of two is read, and the name refused
  EXPECT_EQ(link.seed("seed"), 42u);        // 15 digits, leading zeros and all
  EXPECT_EQ(link.seed("seed2"), std::nullopt);
  EXPECT_EQ(link.speed("speed"), Speed::Double);
  EXPECT_EQ(link.oneOf("n", Sizes), 100);
  EXPECT_EQ(link.flag("absent"), std::nullopt);
  EXPECT_EQ(link.value("x", "text", [](const std::string& v) { return std::optional(v); }), "%zz");
  // The refusals from reads (flag's second copy, and seed2 with its accepted range) come before
  // the two parameters no read asked for, bad name and empty.
  const std::vector<LinkRefusal> expected = {
      {"flag", "", false, true},
      {"seed2=1234567890123456", "0..999999999999999"},
      {"bad name", "", true},
      {"empty", "", true},
  };
  EXPECT_EQ(link.refusals(), expected);
}

// Each query breaks one reader's rule, and the refusal names the parameter and its decoded value,
// so %2B30 is reported as +30.
TEST(LinkReader, RefusesValuesOutsideTheirSets) {
  struct Case {
    const char* query;
    const char* refused;
  };
  const Case cases[] = {{"n=7", "n=7"},     {"n=", "n="},         {"n=%2B30", "n=+30"},
                        {"n=30.0", "n=30.0"}, {"seed=", "seed="}, {"seed=1e3", "seed=1e3"},
                        {"flag=true", "flag=true"}, {"speed=Normal", "speed=Normal"}};
  static constexpr std::array<int, 2> Sizes = {10, 30};
  for (const Case& c : cases) {
    LinkReader link(c.query);
    // All four readers run on every query, so the single refusal also shows that the three absent
    // parameters add nothing.
    link.oneOf("n", Sizes);
    link.seed("seed");
    link.flag("flag");
    link.speed("speed");
    ASSERT_EQ(link.refusals().size(), 1u) << c.query;
    EXPECT_EQ(link.refusals()[0].parameter, c.refused);
  }
}

// Blanks become '+', and &, =, / and the UTF-8 bytes of é are percent-escaped, while commas and
// colons are left as they are.
TEST(LinkWriter, WritesAsTheBrowserDoesWithCommasAndColonsKept) {
  LinkWriter link;
  link.add("lang", "ja");
  link.add("population", "0.1,0.2");
  link.add("pairs", "5:100,6:200");
  link.add("note", "a b&c=d/é");
  EXPECT_EQ(link.query(), "lang=ja&population=0.1,0.2&pairs=5:100,6:200&note=a+b%26c%3Dd%2F%C3%A9");
  // And reads back.
  LinkReader back(link.query());
  EXPECT_EQ(back.value("note", "", [](const std::string& v) { return std::optional(v); }), "a b&c=d/é");
}

// The texts follow the script's number-to-string rule: the shortest digits that read back, plain
// notation from 1e-6 up to below 1e21, and otherwise an exponent with its sign and no padding, as
// in 1e-7 and 1e+21.
TEST(ScriptNumberText, WritesNumbersAsTheBrowsersScriptDoes) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {{0, "0"},
                        {0.1, "0.1"},
                        {0.1 + 0.2, "0.30000000000000004"},
                        {-2.5, "-2.5"},
                        {100, "100"},
                        {0.000001, "0.000001"},
                        {1e-7, "1e-7"},
                        {1.5e-7, "1.5e-7"},
                        {123456789012345680000.0, "123456789012345680000"},
                        {1e21, "1e+21"},
                        {2.5e22, "2.5e+22"},
                        {0.2857142857142857, "0.2857142857142857"},
                        {INFINITY, "Infinity"}};
  for (const Case& c : cases) EXPECT_EQ(scriptNumberText(c.x), c.text) << c.x;
}

TEST(SpeedNames, EverySpeedHasTheNameThatReadsBack) {
  // Every speed's name reads back as that speed, and a name no speed has reads as none.
  for (const Speed s : AllSpeeds) EXPECT_EQ(speedNamed(speedName(s)), s);
  EXPECT_EQ(speedName(Speed::NoPauses), "nopauses");
  EXPECT_EQ(speedNamed("fast"), std::nullopt);
}
