#pragma once
// The three charts of a sampling run drawn as the window draws them, on
// canvases of their own: each sample as it is drawn, the distribution every
// 20 samples and the normal curve at the start and the end, with or without
// the scales of the view options.
#include "meansim/core/chart_scales.h"
#include "meansim/core/charts.h"
#include "meansim/core/sampling_run.h"
#include "toolkit/core/canvas.h"

namespace meansim_test {

class ChartDrawing : public meansim::SamplingHooks {
 public:
  ChartDrawing(const meansim::Population& population, bool scales)
      : population_(population), scales_(scales) {
    using meansim::BarChartSize;
    using meansim::DistributionChartSize;
    populationChart.setSize(BarChartSize.width, BarChartSize.height);
    sampleChart.setSize(BarChartSize.width, BarChartSize.height);
    distributionChart.setSize(DistributionChartSize.width, DistributionChartSize.height);
    meansim::framePopulationChart(populationChart, population_);
    meansim::frameSampleChart(sampleChart);
    if (scales_) meansim::drawBarScales(populationChart, population_);
    drawDistributionPanel();
  }

  toolkit::Canvas populationChart, sampleChart, distributionChart;

  void drawSampleChart(const meansim::Frequencies& frequencies) override {
    meansim::plotSample(sampleChart, frequencies);
    if (scales_) meansim::drawBarScales(sampleChart, frequencies);
  }
  void drawMeanDistribution(const meansim::ClassCounts& counts, int samplesDrawn, double mean,
                            double standardError) override {
    counts_ = counts;
    samples_ = samplesDrawn;
    curve_ = {mean, standardError};
    curveShown_ = true;
    if (scales_) drawDistributionPanel();
    else
      meansim::plotMeanDistribution(distributionChart, counts, samplesDrawn, mean, standardError);
  }
  void drawNormalCurve(double mean, double standardError) override {
    curve_ = {mean, standardError};
    curveShown_ = true;
    if (scales_) drawDistributionPanel();
    else meansim::plotNormalCurve(distributionChart, mean, standardError);
  }

 private:
  // The distribution panel drawn whole, as the window does with the scales on.
  void drawDistributionPanel() {
    meansim::frameDistributionChart(distributionChart);
    if (samples_ > 0)
      meansim::plotMeanDistribution(distributionChart, counts_, samples_, curve_[0], curve_[1]);
    else if (curveShown_)
      meansim::plotNormalCurve(distributionChart, curve_[0], curve_[1]);
    if (scales_) meansim::drawDistributionScales(distributionChart);
  }

  meansim::Population population_;
  bool scales_;
  meansim::ClassCounts counts_{};
  int samples_ = 0;
  std::array<double, 2> curve_{};
  bool curveShown_ = false;
};

}  // namespace meansim_test
