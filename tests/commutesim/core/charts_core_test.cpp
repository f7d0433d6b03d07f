// The charts and the log of seeded runs, drawn by the core alone with the
// box text of the scenes: the same on every build.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "commutesim/core/charts.h"
#include "tests/commutesim/core/drawn_run.h"
#include "tests/toolkit/core/scene.h"
#include "toolkit/core/number_text.h"
#include "toolkit/core/random.h"

using namespace commutesim;
using namespace toolkit;

namespace {

// Leftmost and rightmost column holding `colour` in rows y1..y2; -1, -1 when none.
std::pair<int, int> columnsOf(const Surface& s, TColor colour, int y1, int y2) {
  int left = -1, right = -1;
  for (int x = 0; x < s.width(); ++x)
    for (int y = y1; y <= y2; ++y)
      if (s.pixel(x, y) == colour) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

class BoxTextCharts : public ::testing::Test {
 protected:
  void SetUp() override { setTextRenderer(&boxText); }
  void TearDown() override { setTextRenderer(nullptr); }
  scene::BoxText boxText;
};

}  // namespace

// A log line holds ten counts, each followed by a blank, cut at 50
// characters: a run's lines (40 at most) are never cut, wider counts are.
TEST(LogLine, CutAtItsLength) {
  const auto times = [](const std::string& text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
  };
  const Counts none{0, 0, 0, 0, 0}, hundreds{100, 100, 100, 100, 100},
      thousands{1000, 1000, 1000, 1000, 1000}, wide{12345, 12345, 12345, 12345, 12345};
  const struct {
    Counts choices, preferences;
    std::string line;
  } cases[] = {
      {{0, 0, 100, 0, 0}, {0, 0, 100, 0, 0}, "0 0 100 0 0 0 0 100 0 0 "},
      {none, none, times("0 ", 10)},
      {hundreds, hundreds, times("100 ", 10)},
      // Exactly 50 characters; one more, and the final blank goes.
      {thousands, thousands, times("1000 ", 10)},
      {{10000, 1000, 1000, 1000, 1000}, thousands, "10000 " + times("1000 ", 8) + "1000"},
      // Cut inside a number.
      {wide, wide, times("12345 ", 8) + "12"},
  };
  for (const auto& c : cases) {
    const std::string line = logLine(c.choices, c.preferences);
    EXPECT_EQ(line, c.line);
    EXPECT_LE(line.size(), std::size_t(LogLineLength));
  }
}

// The frames' texts where the window writes them, in their colours: the
// titles from x = 60 and 40, "frequency" from x = 10 over the axis, "Round"
// from x = 80 under it, or, with the scales, between the axis and the 50.
TEST_F(BoxTextCharts, FrameTextsAtTheirPlaces) {
  const drawn_run::DrawnRun plain = drawn_run::draw(0.2, 1);
  // Each character a box one pixel inside its cell, titles 15 pixels high
  // (11 points), 8 wide; the captions 13 high (10 points), 7 wide.
  EXPECT_EQ(columnsOf(plain.passengers, clNavy, 4, 16),
            std::make_pair(60 + 1, 60 + 12 * 8 - 2));  // "N passengers"
  EXPECT_EQ(columnsOf(plain.preferences, clNavy, 4, 16),
            std::make_pair(40 + 1, 40 + 8 * 8 - 2));  // "N(Pr>.5)"
  for (const Canvas* c : {&plain.passengers, &plain.preferences}) {
    // Column 0 is the outline's left edge.
    EXPECT_EQ(columnsOf(*c, clBlack, 18, 28).first, 0);
    EXPECT_EQ(c->pixel(10 + 1, 18), clBlack);  // "frequency" on (10, 16)
    EXPECT_EQ(c->pixel(10 + 9 * 7 - 2, 28), clBlack);
    EXPECT_EQ(c->pixel(10 + 9 * 7, 20), clWhite);
    EXPECT_EQ(c->pixel(80 + 1, 337), clBlack);  // "Round" on (80, 335)
    EXPECT_EQ(c->pixel(80 + 5 * 7 - 2, 347), clBlack);
    EXPECT_EQ(c->pixel(80, 340), clWhite);
  }
  const drawn_run::DrawnRun extras = drawn_run::draw(0.2, 1, true);
  // "50" (16 wide at 14 pixels) centred on its tick at x = 110; "Round" half
  // way between the axis and it: (10 + 102 - 35) / 2.
  EXPECT_EQ(columnsOf(extras.passengers, clBlack, 337, 347).first, 0);
  for (int x = 1; x < 38 + 1; ++x) EXPECT_EQ(extras.passengers.pixel(x, 340), clWhite) << x;
  EXPECT_EQ(extras.passengers.pixel(38 + 1, 340), clBlack);
  EXPECT_EQ(extras.passengers.pixel(38 + 5 * 7 - 2, 340), clBlack);
  for (int x = 38 + 5 * 7; x < 102; ++x) EXPECT_EQ(extras.passengers.pixel(x, 340), clWhite) << x;
  EXPECT_EQ(extras.passengers.pixel(102 + 1, 340), clBlack);
  // The legend's numbers beside their strokes, in their options' colours.
  for (int k = 0; k < OptionCount; ++k) {
    EXPECT_EQ(extras.preferences.pixel(110 + 20 * k, 23), OptionColours[k]) << k;
    EXPECT_EQ(extras.preferences.pixel(110 + 20 * k + 11, 20), OptionColours[k]) << k;
  }
}

// Over seeded runs at every level, the lines follow the run's block sums: a
// block's segments start at x = 10 + 2 x (iteration - 10), 1 pixel per 5
// units above y = 330; option 5, drawn last, keeps its starting pixel, and
// the next block's segments start right of it. The log holds a line per
// iteration and the end line.
TEST_F(BoxTextCharts, LinesFollowTheBlockSumsOfSeededRuns) {
  for (double level : CriticalLevels)
    for (std::uint64_t k = 1; k <= 5; ++k) {
      const std::uint64_t seed = runSeed(19, k);
      SCOPED_TRACE(::testing::Message() << "level " << level << ", seed " << seed);
      const drawn_run::DrawnRun run = drawn_run::draw(level, seed);
      ASSERT_EQ(run.blocks.size(), 10u);
      ASSERT_EQ(run.log.size(), 101u);
      EXPECT_EQ(run.log.back(), "Normal End of Job");
      for (std::size_t b = 0; b < run.blocks.size(); ++b) {
        const auto& block = run.blocks[b];
        EXPECT_EQ(block.iteration, 10 * int(b + 1));
        const int x = AxisLeft + PixelsPerIteration * (block.iteration - BlockLength);
        const auto y = [](int sum) {
          return roundHalfEven(AxisBottom - sum / double(UnitsPerPixel));
        };
        EXPECT_EQ(run.passengers.pixel(x, y(block.previousChoices[4])), clNavy) << block.iteration;
        EXPECT_EQ(run.preferences.pixel(x, y(block.previousPreferences[4])), clNavy)
            << block.iteration;
        if (b > 0) {
          EXPECT_EQ(block.previousChoices, run.blocks[b - 1].choices);
          EXPECT_EQ(block.previousPreferences, run.blocks[b - 1].preferences);
        }
        int passengers = 0;
        for (int n : block.choices) passengers += n;
        EXPECT_EQ(passengers, AgentCount * BlockLength);
      }
      // Nothing right of the last iteration's x but the frame.
      for (const Canvas* c : {&run.passengers, &run.preferences})
        for (TColor colour : OptionColours)
          EXPECT_LE(columnsOf(*c, colour, AxisTop, AxisBottom).second, AxisRight) << colour;
    }
}
