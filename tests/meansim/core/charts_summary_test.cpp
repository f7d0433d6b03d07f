// The charts in words: the shape and the peak of a histogram of means, and
// the summary of the population, the theory and the means drawn.
#include <gtest/gtest.h>

#include "meansim/core/charts_summary.h"

using namespace meansim;

namespace {
ClassCounts countsOf(std::initializer_list<std::pair<int, int>> classAndCount) {
  ClassCounts counts{};
  for (const auto& [cls, count] : classAndCount) counts[static_cast<std::size_t>(cls - 1)] = count;
  return counts;
}
}  // namespace

TEST(ChartsSummary, TheShapeAndThePeakOfAHistogramOfMeans) {
  struct Case {
    ClassCounts counts;
    Shape shape;
    int peak;
  };
  const Case cases[] = {
      {countsOf({{7, 10}, {8, 30}, {9, 10}}), Shape::Symmetric, 8},
      // A long tail to the right, and one to the left.
      {countsOf({{3, 40}, {4, 20}, {5, 8}, {7, 4}, {12, 2}}), Shape::SkewedRight, 3},
      {countsOf({{18, 40}, {17, 20}, {16, 8}, {14, 4}, {9, 2}}), Shape::SkewedLeft, 18},
      // Every mean in one class: nothing leans; equal counts: the first is the peak.
      {countsOf({{20, 5}}), Shape::Symmetric, 20},
      {countsOf({{2, 5}, {19, 5}}), Shape::Symmetric, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shapeOf(c.counts), c.shape) << c.peak;
    EXPECT_EQ(peakClass(c.counts), c.peak);
  }
}

TEST(ChartsSummary, SaysThePopulationTheTheoryAndTheMeans) {
  const Population start = PopulationTable;  // 0.4, 0.2, 0.1, 0.1, 0.2: mean 37.5, SD 39.13
  MeanMoments none;
  const std::string before = chartsSummary(start, 30, none, {});
  EXPECT_EQ(before,
            "Population: values 0, 25, 50, 75, 100 with probabilities 0.40, 0.20, 0.10, 0.10, 0.20; "
            "mean 37.50, SD 39.13. Theory for samples of 30: the sample means centre on 37.50 with "
            "standard error 7.14. No samples drawn yet.");
  MeanMoments one;
  one.add(42.5);
  EXPECT_NE(chartsSummary(start, 30, one, countsOf({{9, 1}})).find("1 sample mean drawn: 42.50."), std::string::npos);
  MeanMoments three;
  for (double m : {31.0, 36.0, 41.0}) three.add(m);
  EXPECT_NE(chartsSummary(start, 100, three, countsOf({{7, 1}, {8, 1}, {9, 1}}))
                .find("3 sample means drawn: mean 36.00, SD 5.00. Their histogram is highest from 30 to 35 "
                      "and roughly symmetric."),
            std::string::npos);
  EXPECT_NE(chartsSummary(start, 100, three, {}).find("standard error 3.91"), std::string::npos);
}
