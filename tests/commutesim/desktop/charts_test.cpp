#include <gtest/gtest.h>

#include "commutesim/core/charts.h"
#include "toolkit/core/canvas.h"
#include "toolkit/desktop/qt_canvas.h"

using namespace commutesim;
using namespace toolkit;

namespace {

// Leftmost and rightmost column holding a pixel of `colour` in the rows
// y1..y2 (inclusive) of a canvas; -1 when there is none.
std::pair<int, int> columnsOf(const Canvas& c, TColor colour, int y1, int y2) {
  int left = -1, right = -1;
  for (int x = 0; x < c.width(); ++x)
    for (int y = y1; y <= y2; ++y)
      if (c.pixel(x, y) == colour) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

Canvas framed(void (*frame)(Canvas&, int, int)) {
  Canvas c(ChartWidth, ChartHeight);
  clearChart(c);
  frame(c, 862, 407);
  return c;
}

}  // namespace

TEST(ChartFrame, WhiteBoxTopAndLeftEdgesAxesAndLabels) {
  for (auto frame : {&framePassengerChart, &framePreferenceChart}) {
    const Canvas c = framed(frame);
    // The outline runs to the window's size: only its top and left edges fall in the box.
    for (int x : {0, 100, 219}) EXPECT_EQ(c.pixel(x, 0), clBlack) << x;
    for (int y : {0, 200, 349}) EXPECT_EQ(c.pixel(0, y), clBlack) << y;
    EXPECT_EQ(c.pixel(219, 200), clWhite);
    EXPECT_EQ(c.pixel(100, 349), clWhite);
    EXPECT_EQ(c.pixel(100, 200), clWhite);
    // Axes: x = 10 from y = 30 down, y = 330 up to x = 209 (210 itself left out).
    for (int y : {40, 130, 329, 330}) EXPECT_EQ(c.pixel(10, y), clBlack) << y;
    for (int x : {11, 110, 209}) EXPECT_EQ(c.pixel(x, 330), clBlack) << x;
    EXPECT_EQ(c.pixel(210, 330), clWhite);
    EXPECT_EQ(c.pixel(11, 200), clWhite);
    EXPECT_EQ(c.pixel(9, 200), clWhite);
    EXPECT_EQ(c.pixel(110, 331), clWhite);
    // Axis labels in black: "frequency" from x = 10 above the axis, "Round" from x = 80 below it.
    EXPECT_EQ(columnsOf(c, clBlack, 17, 28).first, 0);  // the box's left edge comes first
    const auto frequency = columnsOf(c, clBlack, 18, 26);
    EXPECT_GT(frequency.second, 60);
    const auto round = columnsOf(c, clBlack, 336, 348);
    EXPECT_EQ(round.first, 0);
    int roundLeft = -1;
    for (int x = 1; x < ChartWidth && roundLeft < 0; ++x)
      for (int y = 336; y <= 348; ++y)
        if (c.pixel(x, y) == clBlack) { roundLeft = x; break; }
    EXPECT_GE(roundLeft, 80);
    EXPECT_LE(roundLeft, 83);
  }
  // Navy titles, starting at x = 60 and x = 40.
  const auto passengers = columnsOf(framed(&framePassengerChart), clNavy, 2, 18);
  EXPECT_GE(passengers.first, 60);
  EXPECT_LE(passengers.first, 63);
  EXPECT_GT(passengers.second, 130);
  const auto preferences = columnsOf(framed(&framePreferenceChart), clNavy, 2, 18);
  EXPECT_GE(preferences.first, 40);
  EXPECT_LE(preferences.first, 43);
  EXPECT_GT(preferences.second, 90);
}

TEST(ChartFrame, ClearFillsTheWholeBoxWithTheWindowColour) {
  Canvas c(ChartWidth, ChartHeight, clWhite);
  c.pen.color = clRed;
  c.moveTo(0, 0);
  c.lineTo(219, 349);
  clearChart(c);
  for (Point p : {Point{0, 0}, Point{110, 175}, Point{218, 348}, Point{219, 349}})
    EXPECT_EQ(c.pixel(p.x, p.y), resolve(clWindow)) << p.x << "," << p.y;
}

// Segments from the previous block's sums to this block's, 2 pixels per
// iteration and 1 pixel per 5 units, target pixel left out.
TEST(plotSegments, FirstAndLastBlocksAtTheirPixels) {
  Canvas c(ChartWidth, ChartHeight, clWhite);
  plotSegments(c, 10, StartingBlockSums, {100, 200, 400, 300, 0});
  EXPECT_EQ(c.pixel(10, 130), clLime);  // option 3 starts at the top of a full block
  EXPECT_EQ(c.pixel(20, 190), clLime);
  EXPECT_EQ(c.pixel(30, 250), clWhite);
  EXPECT_EQ(c.pixel(20, 320), clRed);  // option 1: (10, 330) to (30, 310)
  EXPECT_EQ(c.pixel(30, 310), clWhite);
  EXPECT_EQ(c.pixel(29, 330), clNavy);  // option 5 stays on the axis, drawn last
  EXPECT_EQ(c.pixel(10, 330), clNavy);
  EXPECT_EQ(c.pixel(30, 330), clWhite);
  EXPECT_EQ(c.pixel(20, 310), clFuchsia);  // option 2: (10, 330) to (30, 290)
  EXPECT_EQ(columnsOf(c, clFuchsia, 290, 290).first, -1);

  Canvas last(ChartWidth, ChartHeight, clWhite);
  plotSegments(last, 100, {200, 200, 200, 200, 200}, {200, 200, 200, 200, 200});
  EXPECT_EQ(columnsOf(last, clNavy, 290, 290), std::make_pair(190, 209));
  EXPECT_EQ(last.pixel(210, 290), clWhite);
}

TEST(plotSegments, EachOptionInItsColourAtTheRoundedHeight) {
  const struct {
    int sum;
    int y;
  } levels[] = {{100, 310}, {503, 229}, {502, 230}, {997, 131}, {1000, 130}};
  Counts sums{};
  for (int k = 0; k < OptionCount; ++k) sums[k] = levels[k].sum;
  Canvas c(ChartWidth, ChartHeight, clWhite);
  plotSegments(c, 50, sums, sums);
  for (int k = 0; k < OptionCount; ++k) {
    EXPECT_EQ(c.pixel(100, levels[k].y), OptionColours[k]) << "option " << k + 1;
    EXPECT_EQ(columnsOf(c, OptionColours[k], levels[k].y, levels[k].y), std::make_pair(90, 109));
  }
  EXPECT_EQ(OptionColours, (std::array<TColor, 5>{0x0000FF, 0xFF00FF, 0x00FF00, 0xFF0000, 0x800000}));
}

TEST(logLine, TenCountsEachFollowedByOneSpace) {
  EXPECT_EQ(logLine({0, 0, 100, 0, 0}, {0, 0, 100, 0, 0}), "0 0 100 0 0 0 0 100 0 0 ");
  EXPECT_EQ(logLine({17, 23, 20, 19, 21}, {3, 0, 12, 1, 9}),
            "17 23 20 19 21 3 0 12 1 9 ");
  const std::string widest = logLine({100, 100, 100, 100, 100}, {100, 100, 100, 100, 100});
  EXPECT_EQ(widest.size(), 40u);
  EXPECT_TRUE(widest.ends_with("100 "));
}

TEST(ChartExtras, CapacityLineLiesWhereABlockSumMeetsTheLevel) {
  // level x 100 passengers x 10 iterations, at 5 per pixel above row 330.
  const std::pair<double, int> rows[] = {{0.1, 310}, {0.2, 290}, {0.3, 270}, {0.4, 250}};
  for (const auto& [level, row] : rows) {
    EXPECT_EQ(capacityRow(level), row) << level;
    Canvas c = framed(&framePassengerChart);
    drawCapacityLine(c, level);
    // Dotted from the axis to the right end: two pixels on, two off (the
    // last two of the 200 columns fall in a gap).
    EXPECT_EQ(c.pixel(AxisLeft + 1, row), clGray);
    EXPECT_EQ(c.pixel(AxisLeft + 2, row), clGray);
    EXPECT_EQ(c.pixel(AxisLeft + 3, row), clWhite);
    EXPECT_EQ(c.pixel(AxisLeft + 4, row), clWhite);
    EXPECT_EQ(columnsOf(c, clGray, row, row), std::make_pair(AxisLeft + 1, AxisRight - 2));
    EXPECT_EQ(columnsOf(c, clGray, row - 1, row - 1).first, -1);
  }
}

TEST(ChartExtras, LegendShowsEachOptionInItsColourAndScalesMarkTheAxes) {
  Canvas c = framed(&framePreferenceChart);
  drawLegend(c);
  for (int k = 0; k < OptionCount; ++k) {
    EXPECT_EQ(c.pixel(110 + 20 * k, 23), OptionColours[k]) << k;
    // The number beside the stroke is written in the same colour.
    EXPECT_GT(columnsOf(c, OptionColours[k], 17, 28).second, 110 + 20 * k + 10) << k;
  }
  Canvas s = framed(&framePassengerChart);
  drawScales(s);
  for (int sum : {250, 500, 1000, 1250}) {
    const int y = AxisBottom - sum / UnitsPerPixel;
    EXPECT_EQ(s.pixel(AxisLeft + 3, y), clBlack) << sum;   // tick
    EXPECT_EQ(s.pixel(AxisLeft + 5, y), clWhite) << sum;   // gap before the number
  }
  for (int iteration = 10; iteration <= 100; iteration += 10) {
    const int x = AxisLeft + PixelsPerIteration * iteration;
    EXPECT_EQ(s.pixel(x, AxisBottom + 2), clBlack) << iteration;
  }
}

namespace {

// The rows and columns of `area` that hold ink on white (text is smoothed).
QRect inkOn(const Canvas& c, QRect area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (c.pixel(x, y) != clWhite) box |= QRect(x, y, 1, 1);
  return box;
}

// The box of "Round" as the frame writes it, on its row; empty if not whole.
QRect roundCaptionAt(const Canvas& c) {
  Canvas text(1, 1);
  text.font.name = "Times New Roman";
  text.font.bold = true;
  text.font.setPointSize(10);
  const QSize size = toQSize(text.textExtent("Round"));
  Canvas expected(size.width(), size.height());
  expected.font = text.font;
  expected.brush.color = clWhite;
  expected.textOut(0, 0, "Round");
  const QImage picture = imageOf(c), caption = imageOf(expected);
  for (int x = 0; x + size.width() <= ChartWidth; ++x)
    if (picture.copy(x, ChartHeight - 15, size.width(), size.height()) == caption)
      return QRect(QPoint(x, ChartHeight - 15), size);
  return {};
}

}  // namespace

// The numbers of the scales are about 10 pixels high, and none lies under the
// axis caption: "Round" moves from under iteration 40 to between the axis and
// the number 50.
TEST(ChartExtras, ScalesInReadableFiguresClearOfTheCaption) {
  Canvas plain = framed(&framePassengerChart);
  EXPECT_EQ(roundCaptionAt(plain).left(), ChartWidth / 2 - 30);
  Canvas s = framed(&framePassengerChart);
  drawScales(s);
  for (int sum : {250, 500, 750, 1000, 1250}) {
    const int y = AxisBottom - sum / UnitsPerPixel;
    const QRect figure = inkOn(s, QRect(AxisLeft + 5, y - 9, 40, 19));
    EXPECT_GE(figure.height(), 10) << sum;
    EXPECT_NEAR(figure.center().y(), y, 2) << sum;
  }
  const QRect fifty = inkOn(s, QRect(AxisLeft + 2 * 50 - 15, AxisBottom + 4, 30, 16));
  const QRect hundred = inkOn(s, QRect(AxisLeft + 2 * 100 - 25, AxisBottom + 4, 35, 16));
  EXPECT_GE(fifty.height(), 10);
  EXPECT_NEAR(fifty.center().x(), AxisLeft + 2 * 50, 2);
  EXPECT_GE(hundred.height(), 10);
  EXPECT_LT(hundred.right(), ChartWidth);
  const QRect caption = roundCaptionAt(s);
  ASSERT_FALSE(caption.isEmpty());
  EXPECT_LT(caption.right(), fifty.left());
  EXPECT_GT(caption.left(), AxisLeft);
}
