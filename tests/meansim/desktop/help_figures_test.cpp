// Every figure the window's help pages quote, checked against the sampling
// run and the population (tests/common/help_pages.h); the lesson's figures
// are the page's help's too (lesson_passages.h, page_help_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/common/help_pages.h"
#include "tests/meansim/desktop/lesson_passages.h"
#include "meansim/core/population.h"
#include "meansim/core/sampling_run.h"
#include "toolkit/core/random.h"

using namespace meansim;

TEST(HelpFigures, EveryFigureOfBothPagesIsListedHere) {
  for (const QString code : {QStringLiteral("en"), QStringLiteral("ja")})
    help_pages::expectEveryFigureListed(QStringLiteral("meansim"), code,
                                        meansim_help::lessonPassages(code));
}

// The five values, the classes of width 5 from 0 to 100, the redraw every 20
// samples, the starting population's mu, sigma and standard error at n = 30,
// and the sample sizes the questions suggest.
TEST(HelpFigures, ValuesClassesAndTheStartingPopulation) {
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(populationValue(k), 25.0 * (k - 1));
  EXPECT_EQ(ClassCount, 20);
  struct Case {
    double mean;
    int cls;
  };
  for (const Case c : {Case{0, 1}, Case{4.99, 1}, Case{5, 2}, Case{94.99, 19}, Case{95, 20},
                       Case{100, 20}})
    EXPECT_EQ(meanClass(c.mean), c.cls) << c.mean;

  struct Redraws : SamplingHooks {
    std::vector<int> at;
    void drawMeanDistribution(const ClassCounts&, int samples, double, double) override {
      at.push_back(samples);
    }
  };
  toolkit::UniformSource source = toolkit::UniformSource::forRun(3);
  Redraws redraws;
  SamplingRun<toolkit::UniformSource> run(source, redraws);
  run.execute(0, 0);  // n = 10, 100 samples
  EXPECT_EQ(redraws.at, (std::vector<int>{20, 40, 60, 80, 100}));

  EXPECT_EQ(populationMean(StartingPopulation), 37.5);
  const double sigma = populationSd(StartingPopulation);
  EXPECT_NEAR(sigma, 39.1, 0.05);
  EXPECT_NEAR(sigma / std::sqrt(30.0), 7.1, 0.05);
  for (int n : {10, 30, 100})
    EXPECT_NE(std::find(SampleSizes.begin(), SampleSizes.end(), n), SampleSizes.end()) << n;
}

// The smaller samples that only the Population menu offers, and with samples
// of 1 every sample mean a value of the population.
TEST(HelpFigures, TheSmallSamplesOfThePopulationMenu) {
  EXPECT_EQ(SampleSizesInOrder[0], 1);
  EXPECT_EQ(SampleSizesInOrder[1], 2);
  EXPECT_EQ(SampleSizesInOrder[2], 5);
  for (int n : {1, 2, 5}) EXPECT_GE(itemOf(SampleSizes, n), SampleSizeGroupItems) << n;
  struct Means : SamplingHooks {
    std::vector<double> means;
    void sampleMeanTaken(double mean) override { means.push_back(mean); }
  } hooks;
  toolkit::UniformSource source = toolkit::UniformSource::forRun(4);
  SamplingRun<toolkit::UniformSource> run(source, hooks);
  run.execute(itemOf(SampleSizes, 1), 0);
  ASSERT_EQ(hooks.means.size(), 100u);
  for (double m : hooks.means) EXPECT_TRUE(m == 0 || m == 25 || m == 50 || m == 75 || m == 100) << m;
  // Add more samples is named with the repetitions the window starts with (its item 1).
  EXPECT_EQ(RepetitionCounts[1], 500);
}
