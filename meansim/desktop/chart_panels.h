#pragma once
// The charts of charts.h on the window's panels: each panel sized to its
// chart before the chart is framed on its canvas.
#include "meansim/core/charts.h"
#include "toolkit/desktop/paintbox.h"

namespace meansim {

void framePopulationChart(toolkit::PaintBox& box, const Population& population = PopulationTable);
void frameSampleChart(toolkit::PaintBox& box);
void frameDistributionChart(toolkit::PaintBox& box);

}  // namespace meansim
