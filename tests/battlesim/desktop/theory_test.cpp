#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "battlesim/core/battle.h"
#include "battlesim/core/battlefield.h"
#include "battlesim/core/theory.h"
#include "tests/battlesim/desktop/fixtures.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/random.h"

using namespace battlesim;
using namespace battlesim::testing;
using namespace toolkit;

// The continuous law (dL/dt = -pR R, dR/dt = -pL L) read at each round: its
// last entry is the end that the summary and the help quote, in the round
// within which the losing side is gone.
TEST(SquareLaw, TheContinuousLawAtEachRoundEndingAtItsSurvivors) {
  struct Case {
    RunParameters parameters;
    std::vector<std::pair<double, double>> expected;  // cosh and sinh, worked out apart
  };
  const double sqrt7500 = std::sqrt(7500.0);
  const Case cases[] = {
      // Equal aim: 100 against 50 leaves sqrt(100^2 - 50^2), gone at t = 5.49.
      {params(100, 50, 0.1, 0.1),
       {{100, 50}, {95.492079305, 40.233533401}, {91.939875435, 30.869737527},
        {89.307836741, 21.814896362}, {87.569620894, 12.978386012}, {86.707831246, 4.271767711},
        {sqrt7500, 0}}},
      {params(50, 100, 0.1, 0.1), {{50, 100}, {40.233533401, 95.492079305}}},
      // Left wins with sqrt((0.5 x 100 - 0.2 x 100) / 0.5), the law's end at t = 2.3.
      {params(10, 10, 0.5, 0.2),
       {{10, 10}, {8.470680183, 5.420429587}, {7.795510856, 1.387434241}, {std::sqrt(60.0), 0}}},
      // Right cannot hit: it loses 5 a round and Left keeps all.
      {params(10, 10, 0.5, 0), {{10, 10}, {10, 5}, {10, 0}}},
  };
  for (const Case& c : cases) {
    const auto curve = squareLaw(c.parameters, 1000);
    ASSERT_GE(curve.size(), c.expected.size());
    if (c.expected.back().second == 0) ASSERT_EQ(curve.size(), c.expected.size());
    for (std::size_t r = 0; r < c.expected.size(); ++r) {
      EXPECT_NEAR(curve[r][Left], c.expected[r].first, 1e-8) << r;
      EXPECT_NEAR(curve[r][Right], c.expected[r].second, 1e-8) << r;
    }
    // One law: the curve's end is the summary's figure, to the last bit.
    const auto survivors = squareLawSurvivors(c.parameters);
    ASSERT_TRUE(survivors.has_value());
    EXPECT_EQ(curve.back()[Left], (*survivors)[Left]);
    EXPECT_EQ(curve.back()[Right], (*survivors)[Right]);
  }
  // The help's 100 against 50 ends at 86.60, not at the 84.15 of rounds
  // stepped one after the other.
  EXPECT_NEAR(squareLaw(params(100, 50, 0.1, 0.1), 20).back()[Left], 86.60, 0.005);
  // Even powers: both dwindle alike, to the round limit, never below 0.
  const auto even = squareLaw(params(100, 50, 0.1, 0.4), 1000);
  ASSERT_EQ(even.size(), 1001u);
  EXPECT_FALSE(squareLawSurvivors(params(100, 50, 0.1, 0.4)).has_value());
  EXPECT_NEAR(even[10][Left], 100 * std::exp(-2.0), 1e-9);
  EXPECT_NEAR(even[10][Right], 50 * std::exp(-2.0), 1e-9);
  EXPECT_GE(even.back()[Right], 0.0);
  // Neither side can hit: the curve stays level to the round limit.
  const auto level = squareLaw(params(5, 5, 0, 0), 30);
  ASSERT_EQ(level.size(), 31u);
  EXPECT_EQ(level.back()[Left], 5);
}

TEST(SquareLaw, DrawnDottedOnTheChartInEachSidesColour) {
  Canvas canvas(1000, 760, clWhite);
  drawSquareLaw(canvas, squareLaw(params(100, 50, 0.1, 0.1), 1000));
  EXPECT_EQ(toQPoint(chartPoint(0, 100)), QPoint(50, 480));
  EXPECT_EQ(toQPoint(chartPoint(1, 95.49)), QPoint(75, 489));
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
  EXPECT_EQ(canvas.font.name, "Arial");
  EXPECT_EQ(canvas.pen.color, clGreen);
  EXPECT_EQ(canvas.pen.style, PenStyle::Solid);
  EXPECT_EQ(canvas.brush.color, clNavy);
}

namespace {

// The rows and columns of `area` that hold a pixel of `colour`.
QRect pixelsOf(const QImage& image, QRect area, TColor colour) {
  QRect box;
  const QRgb rgb = toQColor(colour).rgb();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) == rgb) box |= QRect(x, y, 1, 1);
  return box;
}

// The rows and columns of `area` that hold ink on white (text is smoothed).
QRect inkOn(const QImage& image, QRect area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != toQColor(clWhite).rgb()) box |= QRect(x, y, 1, 1);
  return box;
}

// The left edge of `text` in the panel's caption font on row `y`, searched
// from x1 to x2; -1 when it is not there whole.
int captionAt(const QImage& image, const QString& text, int y, int x1, int x2) {
  for (int x = x1; x <= x2; ++x)
    if (showsText(image, QPoint(x, y), text, 12, clBlack, clWhite)) return x;
  return -1;
}

}  // namespace

// Every fifth round and 0, 50, 100 soldiers, in figures about 10 pixels
// high, none under a caption: "Round" and "N left" move clear of them.
TEST(ChartScales, ReadableFiguresOfEveryFifthRoundClearOfTheCaptions) {
  Board b;
  b.field.drawBoard();
  const QImage panel = imageOf(b.canvas);
  // The panel as the board draws it: "Round" over the tick of round 10.
  EXPECT_EQ(captionAt(panel, QStringLiteral("Round"), 682, 280, 300), 290);
  EXPECT_EQ(captionAt(panel, QStringLiteral("N left"), 460, 30, 50), 40);
  drawChartScales(b.canvas);
  const QImage image = imageOf(b.canvas);
  // The rounds' figures under their ticks (x 175, 300, 425, 550).
  std::vector<QRect> figures;
  for (int round : {5, 10, 15, 20}) {
    const int x = chartPoint(round, 0).x;
    const QRect f = inkOn(image, QRect(x - 15, 683, 31, 20));
    ASSERT_FALSE(f.isEmpty()) << round;
    EXPECT_GE(f.height(), 10) << round;
    EXPECT_NEAR(f.center().x(), x, 2) << round;
    figures.push_back(f);
  }
  // The soldiers' figures left of the axis, level with their ticks, on the
  // panel widened to the field's left edge.
  for (int n : {0, 50, 100}) {
    const int y = chartPoint(0, n).y;
    const QRect f = inkOn(image, QRect(ScalesPanelLeft + 1, y - 10, 46 - ScalesPanelLeft, 21));
    ASSERT_FALSE(f.isEmpty()) << n;
    EXPECT_GE(f.height(), 10) << n;
    EXPECT_NEAR(f.center().y(), y, 2) << n;
    EXPECT_GT(f.left(), ScalesPanelLeft) << n;
    figures.push_back(f);
  }
  EXPECT_EQ(image.pixel(ScalesPanelLeft, 600), toQColor(clWhite).rgb());
  EXPECT_EQ(image.pixel(ScalesPanelLeft - 1, 600), toQColor(clNavy).rgb());
  // The captions are whole, and no figure lies in their boxes.
  struct Caption {
    QString text;
    int y;
  };
  for (const Caption& c : {Caption{QStringLiteral("Round"), 682}, Caption{QStringLiteral("N left"), 460}}) {
    const int x = captionAt(image, c.text, c.y, ScalesPanelLeft, 560);
    ASSERT_GE(x, 0) << c.text.toStdString();
    const QRect box(QPoint(x, c.y), textImage(c.text, 12, clBlack, clWhite).size());
    for (const QRect& f : figures) EXPECT_FALSE(box.intersects(f)) << c.text.toStdString();
  }
}

// With the theory on, a legend tells the three lines of each side apart.
TEST(TheoryLegend, EachLineInBothColoursWithItsName) {
  Canvas canvas(1000, 760, clNavy);
  drawTheoryLegend(canvas, {"Left", "Right", "this battle", "mean of 1000 battles", "square law"});
  const QImage image = imageOf(canvas);
  const QRect box = toQRect(TheoryLegendBox);
  EXPECT_EQ(canvas.pixel(box.left(), box.top()), clBlack);
  EXPECT_EQ(canvas.pixel(box.right(), box.bottom()), clBlack);
  EXPECT_EQ(canvas.pixel(box.left() + 2, box.bottom() - 2), clWhite);
  EXPECT_EQ(canvas.pixel(box.right() + 1, box.top()), clNavy);
  // Each row: a sample of each side's line, then its name in black.
  struct Row {
    TColor left, right;
    bool dotted;
  };
  const Row rows[] = {{clNavy, clMaroon, false}, {clBlue, clRed, false}, {clNavy, clMaroon, true}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QRect band(box.left() + 1, box.top() + 24 + TheoryLegendRowStep * i, box.width() - 2,
                     TheoryLegendRowStep - 2);
    const QRect left = pixelsOf(image, band, rows[i].left);
    const QRect right = pixelsOf(image, band, rows[i].right);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(right.isEmpty());
    EXPECT_EQ(left.height(), 1);
    EXPECT_GE(left.width(), 35);
    EXPECT_LT(left.right(), right.left());
    int leftPixels = 0;
    for (int x = left.left(); x <= left.right(); ++x)
      leftPixels += canvas.pixel(x, left.top()) == rows[i].left;
    if (rows[i].dotted)
      EXPECT_LT(leftPixels, left.width() * 3 / 4);
    else
      EXPECT_EQ(leftPixels, left.width());
    const QRect name = pixelsOf(image, QRect(right.right() + 2, band.top(), box.right() - right.right() - 3,
                                             band.height()), clBlack);
    EXPECT_GE(name.width(), 40);
  }
  // The sides named over their samples in their colours.
  EXPECT_FALSE(pixelsOf(image, QRect(box.left(), box.top(), 50, 22), clNavy).isEmpty());
  EXPECT_FALSE(pixelsOf(image, QRect(box.left() + 50, box.top(), 50, 22), clMaroon).isEmpty());
}

TEST(Forecast, ManyBattlesAgreeWithTheoryAndAlwaysFightTheirThousand) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const Forecast f = forecastBattles(params(100, 50, 0.1, 0.1), seed);
    EXPECT_EQ(f.battles, 1000);
    EXPECT_EQ(f.undecided, 0);
    EXPECT_DOUBLE_EQ(f.winShare[Left] + f.winShare[Right], 1.0);
    EXPECT_GT(f.winShare[Left], 0.95);
    // The square law gives 86.6 survivors; the battles come close.
    EXPECT_NEAR(f.meanSurvivors[Left], 86.6, 1.5);
    ASSERT_EQ(f.meanStrength.size(), 21u);
    EXPECT_EQ(f.meanStrength[0][Left], 100);
    EXPECT_EQ(f.meanStrength[0][Right], 50);
    for (std::size_t r = 1; r < f.meanStrength.size(); ++r)
      EXPECT_LE(f.meanStrength[r][Right], f.meanStrength[r - 1][Right]);
    EXPECT_NEAR(f.meanStrength[20][Left], f.meanSurvivors[Left], 1e-9);  // all over by then
  }
  // Long battles are all fought too, each to its end or to the round limit.
  const Forecast slow = forecastBattles(params(100, 100, 0.01, 0.01), 4);
  EXPECT_EQ(slow.battles, 1000);
  EXPECT_DOUBLE_EQ(slow.winShare[Left] + slow.winShare[Right], slow.undecided < 1000 ? 1.0 : 0.0);
  const Forecast rare = forecastBattles(params(1, 1, 0, 0.00000001), 4);
  EXPECT_EQ(rare.battles, 1000);
  EXPECT_EQ(rare.undecided, 1000);
  EXPECT_EQ(rare.meanSurvivors[Left], 1);
}

// The caller runs the forecast's shares: in turn, in any order, or side by
// side; and it may stop the forecast between two battles.
TEST(Forecast, TheCallerRunsItsSharesAndMayStopIt) {
  const RunParameters p = params(30, 25, 0.2, 0.3);
  const Forecast inTurn = forecastBattles(p, 8, 101);
  int shares = 0;
  const Forecast backwards = forecastBattles(p, 8, 101, 1000, 20, [&](const std::vector<Share>& s) {
    shares = int(s.size());
    for (auto i = s.rbegin(); i != s.rend(); ++i) (*i)();
  });
  EXPECT_EQ(shares, ForecastShares);
  const Forecast sideBySide = forecastBattles(p, 8, 101, 1000, 20, [](const std::vector<Share>& s) {
    std::vector<std::thread> threads;
    for (const Share& share : s) threads.emplace_back(share);
    for (std::thread& t : threads) t.join();
  });
  for (const Forecast* f : {&backwards, &sideBySide}) {
    EXPECT_EQ(f->battles, 101);
    EXPECT_EQ(f->meanSurvivors, inTurn.meanSurvivors);
    EXPECT_EQ(f->winShare, inTurn.winShare);
    EXPECT_EQ(f->meanStrength, inTurn.meanStrength);
  }
  int asked = 0;
  EXPECT_THROW(forecastBattles(p, 8, 101, 1000, 20, runSharesInTurn, [&] { return ++asked > 3; }),
               ForecastStopped);
  EXPECT_EQ(asked, 4);
}

// The forecast's figures are those of each battle fought alone from its own
// run seed, its shares unequal here.
TEST(Forecast, FiguresAreThoseOfEachBattleFoughtAlone) {
  struct Final : BattleHooks {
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
