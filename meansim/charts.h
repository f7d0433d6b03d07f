#pragma once
// The three chart panels: population, current sample, and the distribution
// of the sample mean under the normal curve that theory predicts for it.
#include "meansim/sampling_run.h"
#include "toolkit/canvas.h"
#include "toolkit/paintbox.h"

namespace meansim {

double normalDensity(double mu, double sigma, double x);

// Fresh panels: background, axes, and the population bars.
void framePopulationChart(toolkit::PaintBox& box, const Population& population = PopulationTable);
void frameSampleChart(toolkit::PaintBox& box);
void frameDistributionChart(toolkit::PaintBox& box);

// What a run draws.
void plotSample(toolkit::Canvas& canvas, const Frequencies& frequencies);
void plotMeanDistribution(toolkit::Canvas& canvas, const ClassCounts& counts, int samplesDrawn,
                          double mu, double sigma);
// The normal curve of mean mu and standard error sigma; for a sigma of 0, the
// outline of the one class that then holds every sample mean.
void plotNormalCurve(toolkit::Canvas& canvas, double mu, double sigma);

}  // namespace meansim
