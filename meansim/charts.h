#pragma once
// The three chart panels: population, current sample, and the distribution
// of the sample mean under the normal curve that theory predicts for it.
#include "meansim/sampling_run.h"
#include "toolkit/canvas.h"
#include "toolkit/paintbox.h"

namespace meansim {

double NormalDensity(double mu, double sigma, double x);

// Fresh panels: background, axes, and the population bars.
void DrawPopulationPanel(toolkit::PaintBox& box);
void DrawSamplePanel(toolkit::PaintBox& box);
void DrawDistributionPanel(toolkit::PaintBox& box);

// What a run draws.
void DrawSampleChart(toolkit::Canvas& canvas, const Frequencies& frequencies);
void DrawMeanDistribution(toolkit::Canvas& canvas, const ClassCounts& counts, int samplesDrawn,
                          double mu, double sigma);
void DrawNormalCurve(toolkit::Canvas& canvas, double mu, double sigma);

}  // namespace meansim
