/*
 * Drives SamplingRun through a Recorder of the hooks' calls, either a step at a time from a
 * scripted source of u values or whole from a clock-seeded source. Each stepped test calls
 * prepareRun before takeSample and passes takeSample's mean to classifyMean. Every expected figure
 * rests on the starting population, whose cumulative sums are 0.4, 0.6, 0.7, 0.8 and 1, and on
 * sample sizes 10, 30, 50 and 100 for items 0 to 3.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "meansim/core/sampling_run.h"
#include "toolkit/core/random.h"

using namespace meansim;
using toolkit::ScriptedSource;
using toolkit::UniformSource;

namespace {

// Records what the run hands to the screen, in order.
struct Recorder : SamplingHooks {
  std::vector<std::string> events;
  std::vector<int> shown;
  std::vector<Frequencies> charts;
  int redraws = 0;
  // Cleared for good by any distribution redraw whose class counts do not add up to the sample
  // count it was handed.
  bool sharesAlwaysSumToOne = true;
  void showSamplesDrawn(int n) override { shown.push_back(n); events.push_back("show"); }
  void drawSampleChart(const Frequencies& f) override { charts.push_back(f); events.push_back("chart"); }
  void drawMeanDistribution(const ClassCounts& counts, int n, double, double) override {
    ++redraws;
    if (std::accumulate(counts.begin(), counts.end(), 0) != n) sharesAlwaysSumToOne = false;
    events.push_back("distribution");
  }
  void drawNormalCurve(double, double) override { events.push_back("curve"); }
  void reportEnd() override { events.push_back("end"); }
};

// u values that draw the given entries (1..5), each well inside its interval.
ScriptedSource drawing(const std::vector<int>& entries) {
  // Index 0 is unused. Each other u lies inside its entry's interval of the cumulative sums; for
  // example, 0.5 lies between 0.4 and 0.6 and draws entry 2.
  static const double inside[] = {0, 0.2, 0.5, 0.65, 0.75, 0.9};
  ScriptedSource s;
  for (int e : entries) s.addReal(inside[e]);
  return s;
}

}  // namespace

TEST(SamplingRun, CumulativeSearchAtItsBoundaries) {
  const auto sums = cumulativeSums();
  // A u equal to a cumulative sum draws the lower entry (0.4 gives 1, 0.8 gives 4). The next
  // double above it draws the next entry, and the largest double below 1 still draws 5.
  const std::pair<double, int> cases[] = {
      {0.0, 1}, {0.4, 1}, {std::nextafter(0.4, 1.0), 2}, {0.6, 2}, {0.7, 3},
      {0.8, 4}, {std::nextafter(0.8, 1.0), 5}, {std::nextafter(1.0, 0.0), 5}};
  for (auto [u, entry] : cases) EXPECT_EQ(drawnEntry(u, sums), entry) << u;

  // The same through a whole sample drawn from the scripted source.
  ScriptedSource s;
  for (auto [u, entry] : cases) s.addReal(u);
  s.addReal(0.9).addReal(0.1);  // ten draws in all
  Recorder rec;
  SamplingRun<ScriptedSource> run(s, rec);
  run.prepareRun(0, 0);
  run.takeSample();
  ASSERT_EQ(rec.charts.size(), 1u);
  // The ten u values draw 1,1,2,2,3,4,5,5 and then 5 and 1: three 1s, two 2s, one 3, one 4 and
  // three 5s, each count divided by 10.
  const Frequencies expected = {0.3, 0.2, 0.1, 0.1, 0.3};
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(rec.charts[0][k], expected[k]) << k;
  EXPECT_EQ(s.remaining(), 0u);
  // The sample used exactly the ten scripted values, and the run reseeded its source once.
  EXPECT_EQ(s.reseeds(), 1);
}

TEST(SamplingRun, PopulationMeanAndStandardError) {
  const double se[] = {12.374, 7.144, 5.534, 3.913};
  for (int item = 0; item < 4; ++item) {
    Recorder rec;
    ScriptedSource s;
    SamplingRun<ScriptedSource> run(s, rec);
    run.prepareRun(item, 0);
    EXPECT_EQ(run.sampleSize, SampleSizes[item]);
    EXPECT_DOUBLE_EQ(run.populationMean, 37.5);
    // Standard error is SD / √n: 39.13 / √10 ≈ 12.374 for item 0, down to 39.13 / √100 ≈ 3.913 for
    // item 3.
    EXPECT_NEAR(run.standardError, se[item], 0.0005);
    EXPECT_EQ(rec.events, std::vector<std::string>{"curve"});  // the first curve, before any sample
  }
}

TEST(SamplingRun, SampleMeanAndItsClass) {
  // Four 0s, two 25s, one 50, one 75, two 100s: the population's own shares, mean 37.5, class 8.
  ScriptedSource s = drawing({1, 1, 1, 1, 2, 2, 3, 4, 5, 5});
  Recorder rec;
  SamplingRun<ScriptedSource> run(s, rec);
  run.prepareRun(0, 0);
  const double mean = run.takeSample();
  EXPECT_DOUBLE_EQ(mean, 37.5);
  // The values sum to 0·4 + 25·2 + 50 + 75 + 100·2 = 375 over 10 draws. Classes are 5 wide, so
  // 37.5 falls in class 8, from 35 to 40.
  EXPECT_EQ(meanClass(mean), 8);
  const Frequencies f = {0.4, 0.2, 0.1, 0.1, 0.2};
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(rec.charts[0][k], f[k]);
  // Order within a sample: counter first, chart after all draws.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"curve", "show", "chart"}));
}

TEST(SamplingRun, MeansOnClassBoundariesLandInTheUpperClassForEverySize) {
  for (int item = 0; item < 4; ++item) {
    const int n = SampleSizes[item];
    // Mean 40: 0.4 n draws of 100 and the rest 0. Mean 100: all 100. Mean 0: all 0.
    std::vector<int> forty(n, 1);
    // The first two fifths of the draws are 100 and the rest 0; for n = 10, four 100s give mean
    // 40. That mean lands in class 9 rather than 8, and 100 lands in class 20, the last.
    std::fill(forty.begin(), forty.begin() + n * 2 / 5, 5);
    struct Case { std::vector<int> entries; double mean; int cls; };
    const Case cases[] = {{forty, 40.0, 9}, {std::vector<int>(n, 5), 100.0, 20},
                          {std::vector<int>(n, 1), 0.0, 1}};
    for (const Case& c : cases) {
      ScriptedSource s = drawing(c.entries);
      Recorder rec;
      SamplingRun<ScriptedSource> run(s, rec);
      run.prepareRun(item, 0);
      const double mean = run.takeSample();
      EXPECT_EQ(mean, c.mean) << n;
      run.classifyMean(mean);
      EXPECT_EQ(run.meanClassCounts[c.cls - 1], 1) << "n " << n << " mean " << c.mean;
    }
  }
}

TEST(SamplingRun, InvariantsOverManyClockSeededRuns) {
  UniformSource source;
  for (int item = 0; item < 4; ++item)
    for (int rep = 0; rep < 4; ++rep) {
      Recorder rec;
      SamplingRun<UniformSource> run(source, rec);
      run.execute(item, rep);
      const int R = RepetitionCounts[rep];
      EXPECT_EQ(run.samplesDrawn, R);
      EXPECT_EQ(std::accumulate(run.meanClassCounts.begin(), run.meanClassCounts.end(), 0), R);
      // All four repetition counts are multiples of 20, and the distribution is redrawn R / 20
      // times, so 5 times for R = 100.
      EXPECT_EQ(rec.redraws, R / 20);
      EXPECT_TRUE(rec.sharesAlwaysSumToOne);
      ASSERT_EQ(rec.shown.size(), static_cast<size_t>(R));
      for (int i = 0; i < R; ++i) ASSERT_EQ(rec.shown[i], i + 1);
      for (const Frequencies& f : rec.charts) {
        double sum = 0;
        for (double x : f) sum += x;
        ASSERT_NEAR(sum, 1.0, 1e-12);
      }
      // Curve first, then the samples; after the last redraw one more curve, then the end line.
      ASSERT_GE(rec.events.size(), 4u);
      EXPECT_EQ(rec.events.front(), "curve");
      EXPECT_EQ(rec.events[rec.events.size() - 3], "distribution");
      EXPECT_EQ(rec.events[rec.events.size() - 2], "curve");
      EXPECT_EQ(rec.events.back(), "end");
    }
}
