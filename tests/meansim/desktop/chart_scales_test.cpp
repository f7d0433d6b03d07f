#include <gtest/gtest.h>

#include "meansim/core/chart_scales.h"
#include "toolkit/desktop/qt_canvas.h"

using namespace meansim;
using namespace toolkit;

namespace {
// Whether any pixel of the rows y1..y2 and columns x1..x2 is not white.
bool inked(const Canvas& c, int x1, int x2, int y1, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (c.pixel(x, y) != clWhite) return true;
  return false;
}
}  // namespace

TEST(ChartScales, ValuesUnderTheBarsAndSharesJustAboveThem) {
  Canvas c(220, 220, clWhite);
  drawBarScales(c, {0.4, 0.2, 0.0, 0.1, 1.0});
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(inked(c, 20 + 40 * k, 40 + 40 * k, 211, 219)) << k;
  // Bar 1 (0.4) stands 160 pixels high: its share sits in the ten rows above.
  EXPECT_TRUE(inked(c, 20, 40, 40, 49));
  EXPECT_FALSE(inked(c, 20, 40, 52, 209));
  EXPECT_TRUE(inked(c, 100, 120, 200, 209));  // a share of 0 sits on the axis
  EXPECT_TRUE(inked(c, 180, 200, 0, 9));       // a bar taller than the chart: at its top
  EXPECT_EQ(c.font.pixelHeight, Canvas().font.pixelHeight);  // drawing state kept
}

TEST(ChartScales, ClassBoundsUnderTheDistributionAndSharesUpItsAxis) {
  Canvas c(220, 340, clWhite);
  drawDistributionScales(c);
  for (int v : {0, 25, 50, 75, 100}) {
    EXPECT_EQ(c.pixel(10 + 2 * v, 330), clBlack) << v;  // tick
    EXPECT_TRUE(inked(c, 2 + 2 * v, std::min(219, 18 + 2 * v), 333, 339)) << v;
  }
  for (int tenth = 1; tenth <= 8; ++tenth) {
    EXPECT_EQ(c.pixel(13, 330 - 40 * tenth), clBlack) << tenth;
    EXPECT_EQ(c.pixel(14, 330 - 40 * tenth), clWhite) << tenth;
  }
}

// The axis line comes with the scales (a run's drawing covers it), and the
// labels under the axis, where nothing clears the chart, are the same pixels
// however often they are drawn.
TEST(ChartScales, TheAxisIsDrawnAndTheLabelsStayAsDrawnOnce) {
  Canvas once(220, 340, clWhite);
  once.pen.color = clBlack;
  drawDistributionScales(once);
  for (int y = 11; y <= 330; ++y) EXPECT_EQ(once.pixel(10, y), clBlack) << y;
  Canvas often = once;
  for (int i = 0; i < 25; ++i) {
    // What a redraw of the bars clears, as plotMeanDistribution does.
    often.pen.color = clWhite;
    often.brush = {clWhite, BrushStyle::Solid};
    often.rectangle(10, 330, 210, 0);
    drawDistributionScales(often);
  }
  EXPECT_EQ(imageOf(often), imageOf(once));
}
