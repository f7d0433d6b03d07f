// meansim's core with no window library: the charts of a seeded run, the
// scales' texts where a known text renderer puts them, and the batch
// options' populations. The batch rows themselves are compared with the
// desktop program's by tests/toolkit/web/compare_with_native.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/meansim/core/chart_drawing.h"
#include "meansim/core/batch.h"
#include "meansim/core/data_export.h"
#include "tests/toolkit/core/scene.h"
#include "toolkit/core/command_line.h"
#include "toolkit/core/number_text.h"
#include "toolkit/core/random.h"

using namespace meansim;
using namespace toolkit;

namespace {

class BoxTextInstalled : public ::testing::Test {
 protected:
  void SetUp() override { toolkit::setTextRenderer(&boxes_); }
  void TearDown() override { toolkit::setTextRenderer(nullptr); }

 private:
  scene::BoxText boxes_;
};

std::vector<std::string> fieldsOf(const std::string& row) {
  std::vector<std::string> fields;
  std::stringstream in(row.substr(0, row.find('\n')));
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

}  // namespace

using ChartsOfARun = BoxTextInstalled;

// A run drawn through the hooks ends with the distribution its batch row
// counts (the last drawing, at the last sample, under the normal curve), and
// with the sample chart of its last sample; the scales change neither the
// bars nor the curve that they do not cover.
TEST_F(ChartsOfARun, EndWithTheDistributionOfTheBatchRow) {
  struct Case {
    std::uint64_t seed;
    int sizeItem, repetitionItem;
    Population population;
  };
  for (const Case& c : {Case{1, 0, 0, PopulationTable}, Case{42, 1, 1, {0.2, 0.2, 0.2, 0.2, 0.2}},
                        Case{9, 3, 3, {0.35, 0.1, 0, 0.2, 0.35}}}) {
    const BatchSettings settings{c.sizeItem, c.repetitionItem, c.population};
    const auto fields = fieldsOf(batchRun(settings, 1, c.seed).rows);
    ASSERT_EQ(fields.size(), 26u);
    ClassCounts counts{};
    int total = 0;
    for (int k = 0; k < ClassCount; ++k) total += counts[k] = std::stoi(fields[6 + k]);
    const int repetitions = RepetitionCounts[c.repetitionItem];
    ASSERT_EQ(total, repetitions) << c.seed;

    meansim_test::ChartDrawing plain(c.population, false), scaled(c.population, true);
    for (meansim_test::ChartDrawing* drawing : {&plain, &scaled}) {
      toolkit::UniformSource source = toolkit::UniformSource::forRun(c.seed);
      SamplingRun<toolkit::UniformSource> run(source, *drawing, c.population);
      run.execute(c.sizeItem, c.repetitionItem);
    }

    double mu = 0, variance = 0;
    for (int k = 1; k <= 5; ++k) mu += c.population[k - 1] * populationValue(k);
    for (int k = 1; k <= 5; ++k)
      variance += c.population[k - 1] * (populationValue(k) - mu) * (populationValue(k) - mu);
    const double se = std::sqrt(variance / SampleSizes[c.sizeItem]);
    Canvas expected(DistributionChartSize.width, DistributionChartSize.height);
    frameDistributionChart(expected);
    plotMeanDistribution(expected, counts, repetitions, mu, se);
    plotNormalCurve(expected, mu, se);
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x)
        ASSERT_EQ(plain.distributionChart.pixel(x, y), expected.pixel(x, y))
            << c.seed << " at " << x << "," << y;

    // Right of the shares' labels and above the values', the scaled chart
    // is the plain one.
    for (int y = 0; y < 330; ++y)
      for (int x = 31; x < DistributionChartSize.width; ++x)
        ASSERT_EQ(scaled.distributionChart.pixel(x, y), plain.distributionChart.pixel(x, y))
            << c.seed << " at " << x << "," << y;
    // A bar of class k stands 400 * share pixels high: its top edge is black.
    for (int k = 1; k <= ClassCount; ++k) {
      const int h = roundHalfEven(400.0 * counts[k - 1] / repetitions);
      if (h < 2 || h > 330) continue;
      const TColor top = plain.distributionChart.pixel(10 + 10 * (k - 1) + 3, 330 - h);
      EXPECT_TRUE(top == clBlack || top == clBlue) << "class " << k << " seed " << c.seed;
    }
  }
}

// Texts go where the renderer's extents put them: each bar's value centred
// under it on an opaque box, its share centred just above it.
TEST_F(ChartsOfARun, ScaleTextsCentredOnTheBars) {
  Canvas c(220, 220, clYellow);
  drawBarScales(c, {0.4, 0.25, 0.0, 0.1, 0.25});
  // Font 9 pixels high: BoxText gives each character 5 pixels and draws a
  // box in columns 1..3 and rows 2..8 of its cell.
  const int shareTops[] = {40, 100, 200, 160, 100};
  for (int k = 0; k < 5; ++k) {
    const int centre = 30 + 40 * k;
    // The value ("0", "25", ...) under the axis, on a box of the window colour.
    const int width = 5 * static_cast<int>(std::to_string(25 * k).size());
    const int left = centre - width / 2;
    EXPECT_EQ(c.pixel(left, 212), clWhite) << k;
    EXPECT_EQ(c.pixel(left + 1, 213), clBlack) << k;
    EXPECT_EQ(c.pixel(left + width, 213), clYellow) << k;
    // The share with two decimals ("0.40"): four characters, 20 pixels.
    const int top = shareTops[k];
    EXPECT_EQ(c.pixel(centre - 10 + 1, top + 2), clBlack) << k;
    EXPECT_EQ(c.pixel(centre - 10, top + 2), clYellow) << k;
    EXPECT_EQ(c.pixel(centre + 10 - 5 + 1, top + 2), clBlack) << k;
    EXPECT_EQ(c.pixel(centre + 10, top + 2), clYellow) << k;
    EXPECT_EQ(c.pixel(centre, top + 1), clYellow) << k;  // nothing above the text's boxes
  }
}

// Without a text renderer (a batch run) the scales draw their axes and ticks
// and no text at all.
TEST(ChartScales, WithoutTextRendererOnlyTheLines) {
  toolkit::setTextRenderer(nullptr);
  Canvas c(220, 340, clWhite);
  drawDistributionScales(c);
  int inked = 0;
  for (int y = 0; y < 340; ++y)
    for (int x = 0; x < 220; ++x) {
      if (c.pixel(x, y) == clWhite) continue;
      ++inked;
      const bool axis = x == 10 && y >= 11 && y <= 330;
      const bool valueTick = y >= 330 && y <= 332 && x >= 10 && (x - 10) % 50 == 0;
      const bool shareTick = x >= 10 && x <= 13 && y < 330 && (330 - y) % 40 == 0;
      EXPECT_TRUE(axis || valueTick || shareTick) << x << "," << y;
      EXPECT_EQ(c.pixel(x, y), clBlack) << x << "," << y;
    }
  // The axis (rows 11..330), the ticks under it (3 pixels, 2 beside the
  // axis) and the ticks of the shares (4 pixels, 3 beside the axis but the
  // highest, above its end).
  EXPECT_EQ(inked, 320 + (2 + 4 * 3) + (7 * 3 + 4));
}

// --population: blanks around each value, as people write lists, in ASCII or
// Unicode (no-break and ideographic spaces); anything else in a value refuses
// the list, with the option named.
TEST(BatchPopulation, BlanksAroundValuesAreAllowed) {
  EXPECT_EQ(readPopulation("0.4, 0.2,\t0.1 ,0.1,0.2\n"), PopulationTable);
  EXPECT_EQ(readPopulation("\u00a00.4,\u30000.2\u3000,0.1,0.1,0.2\u2003"), PopulationTable);
  for (const char* bad : {"0.4,0.2,0.1,0.1,0.2x", "0.4,0.2,0.1,0.1", "0.4,0.2,0.1,0.1,0.2,",
                          "0.4,0.2,,0.1,0.2", "0.4;0.2;0.1;0.1;0.2",
                          "\u30000.4\u3001,0.2,0.1,0.1,0.2"}) {
    try {
      readPopulation(bad);
      ADD_FAILURE() << bad;
    } catch (const toolkit::UsageError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("--population takes five probabilities", 0), 0u)
          << e.what();
    }
  }
  try {
    readPopulation("0.5,0.5,0.5,0,0");
    ADD_FAILURE();
  } catch (const toolkit::UsageError& e) {
    EXPECT_NE(std::string(e.what()).find("(these add up to 1.5)"), std::string::npos) << e.what();
  }
}

// The data file's text: header, then one line per class with the
// population's probabilities written as the batch writes numbers.
TEST(DataFile, ClassesWithBoundsAndThePopulation) {
  RunRecord record;
  record.seed = 12;
  record.sampleSize = 10;
  record.repetitions = 100;
  record.samplesDrawn = 60;
  record.population = {0.1, 0.2, 0.30000000000000004, 0.4, 0};
  record.counts[19] = 60;
  const std::string csv = distributionCsv(record);
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
            "seed,sample_size,repetitions,samples_drawn,p0,p25,p50,p75,p100,class,lower,upper,"
            "count,added_runs\n");
  EXPECT_NE(csv.find("\n12,10,100,60,0.1,0.2,0.30000000000000004,0.4,0,20,95,100,60,\n"),
            std::string::npos);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + ClassCount);

  // Runs added to the first: on every row, in their order, as one field.
  record.addedRuns = {{999'999'999'999'999, 2000}, {0, 100}};
  const std::string pooled = distributionCsv(record);
  EXPECT_NE(pooled.find(",1,0,5,0,\"999999999999999:2000,0:100\"\n"), std::string::npos) << pooled;
  EXPECT_EQ(std::count(pooled.begin(), pooled.end(), '\n'), 1 + ClassCount);
}
