#pragma once
// The three chart panels: population, current sample, and the distribution
// of the sample mean under the normal curve that theory predicts for it.
#include "meansim/core/sampling_run.h"
#include "toolkit/core/canvas.h"

namespace meansim {

double normalDensity(double mu, double sigma, double x);

// The panels' sizes in pixels: the population and sample charts, and the
// distribution chart.
inline constexpr toolkit::Size BarChartSize = {220, 220};
inline constexpr toolkit::Size DistributionChartSize = {220, 340};

// Fresh panels, on a canvas of the panel's size: background, axes, and the
// population bars.
void framePopulationChart(toolkit::Canvas& canvas, const Population& population = PopulationTable);
void frameSampleChart(toolkit::Canvas& canvas);
void frameDistributionChart(toolkit::Canvas& canvas);

// What a run draws.
void plotSample(toolkit::Canvas& canvas, const Frequencies& frequencies);
void plotMeanDistribution(toolkit::Canvas& canvas, const ClassCounts& counts, int samplesDrawn,
                          double mu, double sigma);
// The normal curve of mean mu and standard error sigma; for a sigma of 0, the
// outline of the one class that then holds every sample mean.
void plotNormalCurve(toolkit::Canvas& canvas, double mu, double sigma);

}  // namespace meansim
