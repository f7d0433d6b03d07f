#pragma once
// The two line charts (passengers and preferences per option, summed over
// blocks of ten iterations) and the lines of the iteration log.
#include <array>
#include <string>
#include <string_view>

#include "commutesim/core/adaptation_run.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/colors.h"

namespace commutesim {

// Both chart boxes share one geometry.
inline constexpr int ChartWidth = 220;
inline constexpr int ChartHeight = 350;
inline constexpr int AxisLeft = 10;                     // x of iteration 0
inline constexpr int AxisTop = 30;                      // top end of the vertical axis
inline constexpr int AxisBottom = ChartHeight - 20;     // y of the value 0
inline constexpr int AxisRight = ChartWidth - 10;       // x of the last iteration
inline constexpr int PixelsPerIteration = 2;
inline constexpr int UnitsPerPixel = 5;                 // of a block sum

// The pen of each option's line, option 1 first, in both charts.
inline constexpr std::array<toolkit::TColor, OptionCount> OptionColours = {
    toolkit::clRed, toolkit::clFuchsia, toolkit::clLime, toolkit::clBlue, toolkit::clNavy};

// The longest text a log line may hold.
inline constexpr int LogLineLength = 50;

// Fills a chart box with the window colour.
void clearChart(toolkit::Canvas& canvas);

// The frames: white box with black top and left edges (the outline runs to
// the window's size and is cut off by the box), title, axes, axis labels.
void framePassengerChart(toolkit::Canvas& canvas, int windowWidth, int windowHeight);
void framePreferenceChart(toolkit::Canvas& canvas, int windowWidth, int windowHeight);

// One segment per option from the previous block's sums to this block's,
// ending at the x of `iteration`.
void plotSegments(toolkit::Canvas& canvas, int iteration, const Counts& previous,
                  const Counts& current);

// Extras that the window's view options switch on, drawn over a fresh frame
// before the run's lines.
// The five options' colours with their numbers, right of the axis caption.
void drawLegend(toolkit::Canvas& canvas);
// The row of the passengers chart where a block sum is what the critical
// level allows every option: level x 100 passengers in each of 10 iterations.
int capacityRow(double level);
// A dotted line across the passengers chart at that row.
void drawCapacityLine(toolkit::Canvas& canvas, double level);
// Ticks of block sums up the vertical axis (0 to 1500, numbered from 250 to
// 1250) and of blocks under the horizontal one (numbered at 50 and 100), in
// figures readable across a classroom; the axis caption "Round" moves clear
// of them, between the axis and the number 50.
inline constexpr int ScaleTextHeight = 14;  // pixels: figures about 10 high
void drawScales(toolkit::Canvas& canvas);

// Ten counts, each followed by one space: passengers of options 1..5, then
// preferences of options 1..5.
std::string logLine(const Counts& choiceCounts, const Counts& preferenceCounts);

inline constexpr std::string_view EndOfJobLine = "Normal End of Job";

}  // namespace commutesim
