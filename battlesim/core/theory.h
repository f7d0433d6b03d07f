#pragma once
// What theory and many battles say about a battle before it is fought: the
// square law (each side loses soldiers steadily, at a rate per round of the
// other side's hit probability times the other side's strength), and the
// mean course of many battles fought silently with the same settings. Both can be drawn on the board's
// strength chart, with ticks and numbers on its axes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battlesim/core/parameters.h"
#include "toolkit/core/surface.h"

namespace toolkit {
class Canvas;
}

namespace battlesim {

// The square law's end: the survivors of the side that wins, as a number for
// that side and 0 for the other; nothing when the sides are even (p times N
// squared the same), when both dwindle forever.
std::optional<PerSide<double>> squareLawSurvivors(const RunParameters& parameters);

// The square law's strengths at rounds 0 (the initial ones), 1, 2, ...: the
// continuous law read at each round, until the round in which one side is
// gone (whose entry is squareLawSurvivors) or `roundLimit` rounds have passed.
std::vector<PerSide<double>> squareLaw(const RunParameters& parameters, int roundLimit);

struct Forecast {
  int battles = 0;  // fought to their end or to the round limit
  int roundLimit = 0;
  // The mean strength of each side after each round, round 0 first; a
  // battle that has ended counts with its final strengths.
  std::vector<PerSide<double>> meanStrength;
  PerSide<double> meanSurvivors{};
  PerSide<double> winShare{};  // shares of the battles that ended
  int undecided = 0;           // battles stopped at the round limit
};

// How the forecast's shares of battles are run: each share once, all of
// them ended on return. A caller runs them in turn (runSharesInTurn) or side
// by side on threads of its own; a share's exception is passed on once all
// have ended.
using Share = std::function<void()>;
using ShareRunner = std::function<void(const std::vector<Share>& shares)>;
void runSharesInTurn(const std::vector<Share>& shares);
// The shares of a forecast.
inline constexpr int ForecastShares = 2;

// Thrown out of forecastBattles when its `stopped` says so (asked before
// every battle).
struct ForecastStopped {};

// `battles` battles fought without drawing, battle b (0, 1, ...) from run
// seed runSeed(seed, b + 1), each stopped after `roundLimit` rounds at most
// (then undecided). They are fought in ForecastShares shares, which
// `runShares` runs; each battle has its own seed and the sums are whole
// numbers, so the figures do not depend on how the shares are run.
// meanStrength holds rounds 0..chartRounds.
Forecast forecastBattles(const RunParameters& parameters, std::uint64_t seed, int battles = 1000,
                         int roundLimit = 1000, int chartRounds = ChartRounds,
                         const ShareRunner& runShares = runSharesInTurn,
                         const std::function<bool()>& stopped = {});

// The square law's strengths on the chart, dotted in each side's colour
// (Left navy, Right maroon), for the rounds the chart holds.
void drawSquareLaw(toolkit::Canvas& canvas, const std::vector<PerSide<double>>& strengths);
// The mean strengths of many battles as thin solid lines, Left blue and
// Right red, so that they stand apart from the battle's own lines.
void drawMeanStrengths(toolkit::Canvas& canvas, const std::vector<PerSide<double>>& strengths);
// Mean survivors and shares of wins, in the free area right of the board.
void drawForecastText(toolkit::Canvas& canvas, const Forecast& forecast);
// Soldiers 0, 50 and 100 beside the vertical axis and every fifth round under
// its tick, in figures readable across a classroom; the panel widens to the
// field's left edge (ScalesPanelLeft) for them, and the axis captions move
// clear of them ("Round" between 10 and 15, "N left" right of 100).
inline constexpr int ScaleTextHeight = 14;  // pixels: figures about 10 high
inline constexpr int ScalesPanelLeft = 20;
void drawChartScales(toolkit::Canvas& canvas);

// The legend of the chart with the theory on: which line is the battle's, the
// mean of many battles and the square law, each in both sides' colours, in a
// white box in the free area right of the chart.
struct TheoryLegendTexts {
  std::string left, right;  // over the samples of each side's colour
  std::string battle, mean, law;
};
// The legend's texts in the interface language, for a mean of `battles` battles.
TheoryLegendTexts theoryLegendTexts(int battles);
inline constexpr toolkit::Rect TheoryLegendBox{600, 455, 245, 85};
inline constexpr int TheoryLegendRowStep = 19;
void drawTheoryLegend(toolkit::Canvas& canvas, const TheoryLegendTexts& texts);

// The forecast over the chart and beside it: the mean strengths, the
// figures and the legend.
void drawForecast(toolkit::Canvas& canvas, const Forecast& forecast);

// The chart's point of a strength after a round, as the battle draws it
// (chartPointAt, as a toolkit::Point).
inline toolkit::Point chartPoint(int round, double strength) {
  const BoardPoint p = chartPointAt(round, strength);
  return toolkit::Point{p.x, p.y};
}

}  // namespace battlesim
