/*
 * Frames each chart on a paint box after sizing the box to that chart, so the canvas-level framing
 * draws onto a surface of the right size; the population and sample charts share one bar-chart
 * size.
 */
#include "meansim/desktop/chart_panels.h"

namespace meansim {

void framePopulationChart(toolkit::PaintBox& box, const Population& population) {
  box.setBoxSize(BarChartSize.width, BarChartSize.height);
  framePopulationChart(box.canvas(), population);
}

void frameSampleChart(toolkit::PaintBox& box) {
  box.setBoxSize(BarChartSize.width, BarChartSize.height);
  frameSampleChart(box.canvas());
}

void frameDistributionChart(toolkit::PaintBox& box) {
  box.setBoxSize(DistributionChartSize.width, DistributionChartSize.height);
  frameDistributionChart(box.canvas());
}

}  // namespace meansim
