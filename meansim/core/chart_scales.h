#pragma once
// Scales that the view options add to the three charts: the values under
// the bars of the population and sample charts with each bar's share above
// it, and under the distribution chart the bounds of the mean's classes
// with its shares up the vertical axis.
#include "meansim/core/sampling_run.h"
#include "toolkit/core/canvas.h"

namespace meansim {

// "0" to "100" under the five bars of a chart whose axis lies on `baseline`,
// and each bar's share with two decimals just above it.
void drawBarScales(toolkit::Canvas& canvas, const Frequencies& shares, int baseline = 210);

// The vertical axis of the distribution chart, class bounds 0, 25, 50, 75,
// 100 under the chart (on opaque boxes, as nothing else clears those rows)
// and shares 0.1 to 0.8 up the axis.
void drawDistributionScales(toolkit::Canvas& canvas);

}  // namespace meansim
