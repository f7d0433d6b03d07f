#include <gtest/gtest.h>

#include <chrono>

#include "battlesim/battle.h"
#include "battlesim/battlefield.h"
#include "battlesim/theory.h"
#include "fixtures.h"
#include "toolkit/canvas.h"
#include "toolkit/random.h"

using namespace battlesim;
using namespace battlesim::testing;
using namespace toolkit;

TEST(SquareLaw, StrengthsRoundByRoundUntilOneSideIsGone) {
  struct Case {
    RunParameters parameters;
    std::vector<std::pair<double, double>> expected;  // worked out by hand
  };
  const Case cases[] = {
      {params(100, 50, 0.1, 0.1),
       {{100, 50}, {95, 40}, {91, 30.5}, {87.95, 21.4}, {85.81, 12.605}, {84.5495, 4.024},
        {84.1471, 0}}},
      {params(10, 10, 0.5, 0.2), {{10, 10}, {8, 5}, {7, 1}, {6.8, 0}}},
  };
  for (const Case& c : cases) {
    const auto curve = squareLaw(c.parameters, 1000);
    ASSERT_EQ(curve.size(), c.expected.size());
    for (std::size_t r = 0; r < curve.size(); ++r) {
      EXPECT_NEAR(curve[r][Left], c.expected[r].first, 1e-9) << r;
      EXPECT_NEAR(curve[r][Right], c.expected[r].second, 1e-9) << r;
    }
  }
  // Neither side can hit: the curve stops at the round limit.
  EXPECT_EQ(squareLaw(params(5, 5, 0, 0), 30).size(), 31u);
}

TEST(SquareLaw, DrawnDottedOnTheChartInEachSidesColour) {
  Canvas canvas(1000, 760, clWhite);
  drawSquareLaw(canvas, squareLaw(params(100, 50, 0.1, 0.1), 1000));
  EXPECT_EQ(chartPoint(0, 100), QPoint(50, 480));
  EXPECT_EQ(chartPoint(1, 95), QPoint(75, 490));
  EXPECT_EQ(canvas.pixel(50, 480), clNavy);   // Left starts at 100
  EXPECT_EQ(canvas.pixel(50, 580), clMaroon);  // Right at 50
  // Dotted: along Right's first segment some pixels are left out.
  int maroon = 0;
  for (int x = 50; x < 75; ++x)
    for (int y = 580; y <= 600; ++y) maroon += canvas.pixel(x, y) == clMaroon;
  EXPECT_GT(maroon, 5);
  EXPECT_LT(maroon, 20);

  // The extras leave pen, brush and font as they found them: the battle's
  // final texts are written in the font the board left behind.
  canvas.font.setPointSize(12);
  canvas.pen.color = clGreen;
  canvas.brush.color = clNavy;
  drawForecastText(canvas, forecastBattles(params(10, 10, 0.5, 0.5), 1, 10));
  drawChartScales(canvas);
  drawMeanStrengths(canvas, squareLaw(params(10, 10, 0.5, 0.5), 20));
  EXPECT_EQ(canvas.font.pixelHeight, 16);
  EXPECT_EQ(canvas.font.name, QStringLiteral("Arial"));
  EXPECT_EQ(canvas.pen.color, clGreen);
  EXPECT_EQ(canvas.pen.style, PenStyle::Solid);
  EXPECT_EQ(canvas.brush.color, clNavy);
}

TEST(Forecast, ManyBattlesAgreeWithTheoryAndStayQuickWhenHitsAreRare) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const Forecast f = forecastBattles(params(100, 50, 0.1, 0.1), seed);
    EXPECT_EQ(f.battles, 1000);
    EXPECT_EQ(f.undecided, 0);
    EXPECT_DOUBLE_EQ(f.winShare[Left] + f.winShare[Right], 1.0);
    EXPECT_GT(f.winShare[Left], 0.95);
    // The square law gives 84.1 survivors; the battle's shooters fall within
    // their round, so Left keeps a little more.
    EXPECT_NEAR(f.meanSurvivors[Left], 84.1, 8.0);
    ASSERT_EQ(f.meanStrength.size(), 21u);
    EXPECT_EQ(f.meanStrength[0][Left], 100);
    EXPECT_EQ(f.meanStrength[0][Right], 50);
    for (std::size_t r = 1; r < f.meanStrength.size(); ++r)
      EXPECT_LE(f.meanStrength[r][Right], f.meanStrength[r - 1][Right]);
    EXPECT_NEAR(f.meanStrength[20][Left], f.meanSurvivors[Left], 1e-9);  // all over by then
  }
  const auto start = std::chrono::steady_clock::now();
  const Forecast rare = forecastBattles(params(1, 1, 0, 0.00000001), 4);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_GT(rare.battles, 0);
  EXPECT_EQ(rare.undecided, rare.battles);
  EXPECT_EQ(rare.meanSurvivors[Left], 1);
}

// The forecast fights its battles in two halves side by side: its figures
// are those of each battle fought alone from its own run seed, the halves
// unequal here.
TEST(Forecast, FiguresAreThoseOfEachBattleFoughtAlone) {
  struct Final : BattleHooks<UniformSource> {
    PerSide<int> strength{};
    int rounds = 0;
    void showFinal(const PerSide<int>& live, int finalRound) override {
      strength = live;
      rounds = finalRound;
    }
  };
  const RunParameters p = params(20, 15, 0.2, 0.3);
  const std::uint64_t seed = 9;
  const int battles = 7;
  PerSide<double> survivors{};
  int leftWins = 0;
  std::vector<PerSide<double>> afterRound1;
  for (int b = 0; b < battles; ++b) {
    UniformSource source(seed);
    Final hooks;
    Battle<UniformSource> battle(source, p, hooks);
    source.seedNextRun(runSeed(seed, static_cast<std::uint64_t>(b) + 1));
    battle.prepareBattle();
    battle.fight();
    ASSERT_GT(hooks.rounds, 0);
    for (int side = Left; side <= Right; ++side) survivors[side] += hooks.strength[side];
    if (hooks.strength[Left] > 0) ++leftWins;
  }
  const Forecast f = forecastBattles(p, seed, battles);
  EXPECT_EQ(f.battles, battles);
  EXPECT_EQ(f.undecided, 0);
  EXPECT_DOUBLE_EQ(f.meanSurvivors[Left], survivors[Left] / battles);
  EXPECT_DOUBLE_EQ(f.meanSurvivors[Right], survivors[Right] / battles);
  EXPECT_DOUBLE_EQ(f.winShare[Left], double(leftWins) / battles);
  // Long after every battle has ended, the mean strengths are the survivors.
  EXPECT_DOUBLE_EQ(f.meanStrength.back()[Left], f.meanSurvivors[Left]);
  EXPECT_DOUBLE_EQ(f.meanStrength.back()[Right], f.meanSurvivors[Right]);
}
