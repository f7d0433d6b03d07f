#include <gtest/gtest.h>

#include "meansim/desktop/chart_panels.h"
#include "meansim/core/charts.h"
#include "toolkit/desktop/paintbox.h"

using namespace meansim;
using namespace toolkit;

namespace {

// Top row of the black bar outline in column x, searching down from row 0.
int topOfColour(const Canvas& c, int x, TColor colour, int from = 0) {
  for (int y = from; y < c.height(); ++y)
    if (c.pixel(x, y) == colour) return y;
  return -1;
}

Canvas sampleCanvas() {
  PaintBox box;
  frameSampleChart(box);
  return box.canvas();
}

}  // namespace

TEST(Charts, FreshPanelsShowAxesAndPopulationBars) {
  PaintBox pop, sample, dist;
  framePopulationChart(pop);
  frameSampleChart(sample);
  frameDistributionChart(dist);
  EXPECT_EQ(pop.size(), QSize(220, 220));
  EXPECT_EQ(sample.size(), QSize(220, 220));
  EXPECT_EQ(dist.size(), QSize(220, 340));
  const TColor bg = resolve(clWindow);
  // Population bars: tops at 50, 130, 170, 170, 130; fill grey, column x2 of each is the next bar.
  const int tops[] = {50, 130, 170, 170, 130};
  for (int k = 1; k <= 5; ++k) {
    const int mid = 10 + 40 * (k - 1) + 20;
    EXPECT_EQ(pop.canvas().pixel(mid, tops[k - 1]), clBlack) << k;
    EXPECT_EQ(pop.canvas().pixel(mid, tops[k - 1] - 1), bg) << k;
    EXPECT_EQ(pop.canvas().pixel(mid, tops[k - 1] + 1), clGray) << k;
    EXPECT_EQ(pop.canvas().pixel(mid, 209), clBlack) << k;  // bottom outline on row 209
  }
  EXPECT_EQ(pop.canvas().pixel(100, 210), clBlack);  // x-axis
  EXPECT_EQ(pop.canvas().pixel(210, 210), bg);       // the axis stops short of x 210
  // Sample and distribution panels: the axes only.
  for (int y = 11; y < 210; ++y) EXPECT_EQ(sample.canvas().pixel(10, y), clBlack) << y;
  EXPECT_EQ(sample.canvas().pixel(10, 10), bg);
  EXPECT_EQ(sample.canvas().pixel(100, 100), bg);
  EXPECT_EQ(dist.canvas().pixel(10, 329), clBlack);
  EXPECT_EQ(dist.canvas().pixel(209, 330), clBlack);
  EXPECT_EQ(dist.canvas().pixel(100, 200), bg);
}

TEST(Charts, SampleBarsAreCutAtTheTopEdge) {
  struct Case { double f; int top; };
  // 0.6 = six of ten draws: 240 pixels, cut to the top edge; 0.5: 200 pixels, top 10;
  // 0.0125 rounds 0.5 down to the even 0; 0.0375 rounds 1.5 up to 2 steps.
  const Case cases[] = {{0.6, 0}, {0.5, 10}, {0.0125, 210}, {0.0375, 190}, {1.0, 0}};
  for (const Case& c : cases) {
    Canvas cv = sampleCanvas();
    plotSample(cv, {c.f, 0, 0, 0, 0});
    EXPECT_EQ(topOfColour(cv, 30, clBlack), c.top) << c.f;  // 210: no bar, only the axis
    EXPECT_EQ(cv.pixel(10, 100), c.top <= 100 ? clBlack : clWhite) << c.f;  // y-axis painted over
    // Bar 2 has height 0: nothing is drawn, the plot stays white down to the axis.
    EXPECT_EQ(topOfColour(cv, 70, clBlack), 210) << c.f;
  }
}

TEST(Charts, DistributionBarsAndTheirCut) {
  PaintBox box;
  frameDistributionChart(box);
  Canvas& cv = box.canvas();
  ClassCounts counts{};
  counts[0] = 82375;   // share 0.82375: 329.5 pixels, rounds to 330 (even): top 0
  counts[1] = 17625;   // 70.5 rounds to 70
  plotMeanDistribution(cv, counts, 100000, 37.5, 3.913);
  EXPECT_EQ(topOfColour(cv, 15, clBlack), 0);
  EXPECT_EQ(topOfColour(cv, 25, clBlack), 330 - 70);
  EXPECT_EQ(cv.pixel(25, 330 - 71), clWhite);
  ClassCounts all{};
  all[19] = 20;  // share 1: 400 pixels, cut at the top
  plotMeanDistribution(cv, all, 20, 37.5, 12.374);
  EXPECT_EQ(topOfColour(cv, 205, clBlack), 0);
  EXPECT_EQ(cv.pixel(15, 100), clWhite);  // the earlier bars were cleared
}

TEST(Charts, NormalCurvePeaksForEverySampleSize) {
  const std::pair<double, int> cases[] = {{12.374368670764582, 64}, {7.144345083117603, 111},
                                          {5.533985905294664, 144}, {3.913118960624632, 202}};
  for (auto [sigma, height] : cases) {
    PaintBox box;
    frameDistributionChart(box);
    plotNormalCurve(box.canvas(), 37.5, sigma);
    const Canvas& cv = box.canvas();
    // Highest at x 37 and 38 (px 84 and 86); nothing blue above that row anywhere.
    EXPECT_EQ(cv.pixel(84, 330 - height), clBlue) << sigma;
    EXPECT_EQ(cv.pixel(85, 330 - height), clBlue) << sigma;
    for (int x = 10; x < 210; ++x)
      EXPECT_GT(topOfColour(cv, x, clBlue), 330 - height - 1) << sigma << " x " << x;
    EXPECT_EQ(cv.pixel(150, 330), clBlue);  // the baseline is blue now
  }
  // For n = 100 the curve leaves the baseline only between means 24 and 51.
  PaintBox box;
  frameDistributionChart(box);
  plotNormalCurve(box.canvas(), 37.5, 3.913118960624632);
  for (int x = 0; x <= 100; ++x) {
    const int top = topOfColour(box.canvas(), 10 + 2 * x, clBlue);
    const bool raised = top >= 0 && top < 330;
    EXPECT_EQ(raised, x >= 24 && x <= 51) << x;
  }
}

// A population of one value: every mean is that value and the standard error
// is 0. The theory then puts all means in the value's class, a share of 1
// standing higher than the chart: its outline, from the baseline to the top
// row, and nothing along the other edges.
TEST(Charts, AStandardErrorOfZeroOutlinesTheOneClassOfAllMeans) {
  for (int value : {0, 25, 50, 75, 100}) {
    PaintBox box;
    frameDistributionChart(box);
    ClassCounts counts{};
    const int k = meanClass(value);  // 1, 6, 11, 16, 20
    counts[static_cast<std::size_t>(k - 1)] = 100;
    plotMeanDistribution(box.canvas(), counts, 100, value, 0);
    const Canvas& cv = box.canvas();
    const int left = 10 + 10 * (k - 1), right = 10 + 10 * k;
    for (int y = 1; y < 330; ++y) {
      EXPECT_EQ(cv.pixel(left, y), clBlue) << value << " y " << y;
      EXPECT_EQ(cv.pixel(right, y), clBlue) << value << " y " << y;
    }
    for (int x = 0; x < 220; ++x) {
      const bool over = x >= left && x <= right;
      EXPECT_EQ(cv.pixel(x, 0) == clBlue, over) << value << " x " << x;
      if (x >= 10 && x < 210) EXPECT_EQ(cv.pixel(x, 330), clBlue) << value << " x " << x;
    }
    // Away from the class, the left edge keeps no curve.
    if (left > 10)
      for (int y = 0; y < 330; ++y) EXPECT_NE(cv.pixel(10, y), clBlue) << value << " y " << y;
    // The class's bar, cut at the top edge, inside the outline.
    EXPECT_EQ(cv.pixel(left + 5, 100), clGray) << value;
  }
}
