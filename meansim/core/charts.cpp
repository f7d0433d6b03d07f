#include "meansim/core/charts.h"

#include <cmath>
#include <numbers>

#include "toolkit/core/number_text.h"

using toolkit::Canvas;
using toolkit::roundHalfEven;
using namespace toolkit;

namespace meansim {

double normalDensity(double mu, double sigma, double x) {
  const double d = x - mu;
  return std::exp(-(d * d) / (2 * sigma * sigma)) / std::sqrt(2 * std::numbers::pi * sigma * sigma);
}

namespace {

// Background and the two axes of a fresh panel; `baseline` is the x-axis row.
void framePanel(Canvas& c, toolkit::Size size, int baseline) {
  const int width = size.width, height = size.height;
  c.pen.color = clWindow;
  c.brush.color = clWindow;
  c.brush.style = BrushStyle::Solid;
  c.rectangle(0, 0, width + 1, height + 1);
  c.pen.color = clBlack;
  c.moveTo(10, baseline);
  c.lineTo(210, baseline);
  c.moveTo(10, baseline);
  c.lineTo(10, 10);
}

}  // namespace

void framePopulationChart(Canvas& c, const Population& population) {
  framePanel(c, BarChartSize, 210);
  c.brush.color = clGray;
  for (int k = 1; k <= 5; ++k)
    c.rectangle(10 + 40 * (k - 1), 210, 10 + 40 * k,
                210 - 10 * roundHalfEven(40 * population[k - 1]));
}

void frameSampleChart(Canvas& c) { framePanel(c, BarChartSize, 210); }

void frameDistributionChart(Canvas& c) { framePanel(c, DistributionChartSize, 330); }

void plotSample(Canvas& c, const Frequencies& f) {
  c.pen.color = clWhite;
  c.brush.color = clWhite;
  c.rectangle(10, 210, 210, 0);
  c.pen.color = clBlack;
  c.brush.color = clGray;
  for (int k = 1; k <= 5; ++k) {
    const int h = 10 * roundHalfEven(40 * f[k - 1]);
    int top = 210 - h;
    if (top <= 0) top = 0;
    c.rectangle(10 + 40 * (k - 1), top, 10 + 40 * k, 210);
  }
}

void plotMeanDistribution(Canvas& c, const ClassCounts& counts, int n, double mu, double sigma) {
  c.pen.color = clWhite;
  c.brush.color = clWhite;
  c.rectangle(10, 330, 210, 0);
  c.pen.color = clBlack;
  c.brush.color = clGray;
  for (int k = 1; k <= ClassCount; ++k) {
    const int h = roundHalfEven(400.0 * counts[k - 1] / n);
    int top = 330 - h;
    if (top < 0) top = 0;
    c.rectangle(10 + 10 * (k - 1), 330, 10 + 10 * k, top);
  }
  plotNormalCurve(c, mu, sigma);
}

void plotNormalCurve(Canvas& c, double mu, double sigma) {
  c.pen.color = clBlue;
  c.moveTo(10, 330);
  c.lineTo(210, 330);
  c.moveTo(10, 330);
  if (!(sigma * sigma > 0)) {
    // A population of one value: every sample mean is that value, so the
    // theory puts all of them in its class, a bar as high as the chart allows
    // (as a share of 1 would stand). No density of a spread of 0 is drawn.
    const int k = meanClass(mu);
    c.lineTo(10 + 10 * (k - 1), 330);
    c.lineTo(10 + 10 * (k - 1), 0);
    c.lineTo(10 + 10 * k, 0);
    c.lineTo(10 + 10 * k, 330);
    c.lineTo(210, 330);
    return;
  }
  for (int x = 0; x <= 100; ++x) {
    const double d = normalDensity(mu, sigma, x);
    int py = 330 - roundHalfEven(2000 * d);
    if (py < 0) py = 0;
    c.lineTo(10 + 2 * x, py);
  }
}

}  // namespace meansim
