/*
 * Checks the population model against figures worked out by hand: the named shapes, how withBar
 * rescales the other bars so the five still add up to 1, the mean and SD, the running moments of
 * sample means with the statistics line, and the lists isPopulation refuses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "meansim/core/population.h"

using namespace meansim;

TEST(Population, NamedShapesAreDistinctPopulationsStartingWithTheDefault) {
  const auto& shapes = namedPopulations();
  ASSERT_EQ(shapes.size(), 5u);
  EXPECT_EQ(shapes[0].probabilities, StartingPopulation);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_TRUE(isPopulation(shapes[i].probabilities)) << i;
    // Compared only with j below i, so each pair of the five named shapes is checked once.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(shapes[i].probabilities, shapes[j].probabilities);
  }
}

TEST(Population, ABarSetByHandRescalesTheOthersInProportion) {
  struct Case {
    Population before;
    int bar;
    double value;
    Population after;
  };
  const Case cases[] = {
      // The other four kept 0.6 in the ratio 2:1:1:2 and now share 0.8.
      {StartingPopulation, 0, 0.2, {0.2, 0.8 / 3, 0.4 / 3, 0.4 / 3, 0.8 / 3}},
      {StartingPopulation, 4, 1.0, {0, 0, 0, 0, 1}},
      {{0, 0, 0, 0, 1}, 4, 0.6, {0.1, 0.1, 0.1, 0.1, 0.6}},  // the others were all 0
      {{0.2, 0.2, 0.2, 0.2, 0.2}, 2, 1.7, {0, 0, 1, 0, 0}},   // taken into 0..1
      {{0.2, 0.2, 0.2, 0.2, 0.2}, 1, -3, {0.25, 0, 0.25, 0.25, 0.25}},
  };
  for (const Case& c : cases) {
    // When the other bars are all 0, as in {0,0,0,0,1}, the 0.4 left over is split evenly. A value
    // outside 0..1 is clamped first, so -3 becomes 0 and the other four, 0.8 together, scale by
    // 1.25 to 0.25 each.
    const Population p = withBar(c.before, c.bar, c.value);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(p[k], c.after[k], 1e-12) << c.bar << " " << k;
    EXPECT_TRUE(isPopulation(p, 1e-12));
  }
}

TEST(Population, StatisticsAgainstFiguresWorkedOutByHand) {
  // Mean 37.5; variance 0.4 x 37.5^2 + 0.2 x 12.5^2 + 0.1 x 12.5^2 + 0.1 x 37.5^2 + 0.2 x 62.5^2.
  EXPECT_DOUBLE_EQ(populationMean(StartingPopulation), 37.5);
  EXPECT_NEAR(populationSd(StartingPopulation), std::sqrt(1531.25), 1e-12);
  // Half the draws are 0 and half are 100, so the mean is 50 and every value lies 50 from it,
  // giving an SD of 50.
  EXPECT_NEAR(populationSd({0.5, 0, 0, 0, 0.5}), 50, 1e-12);

  // The sample SD, as the batch's sd_of_means: (56.25 + 6.25 + 6.25 + 56.25) / (4 - 1).
  MeanMoments means;
  means.add(30.0);
  // With one mean, the n - 1 divisor would be 0, so sd returns 0 and the line below shows no SD
  // for the means.
  EXPECT_EQ(means.sd(), 0.0);
  EXPECT_EQ(statisticsText(StartingPopulation, 30, means),
            "Population: mean 37.50, SD 39.13    Standard error SD/√30 = 7.14"
                           "    Samples: 1    Sample means: mean 30.00");
  for (double m : {35.0, 40.0, 45.0}) means.add(m);
  EXPECT_EQ(means.count(), 4);
  EXPECT_DOUBLE_EQ(means.mean(), 37.5);
  EXPECT_NEAR(means.sd(), std::sqrt(125.0 / 3), 1e-12);
  EXPECT_EQ(statisticsText(StartingPopulation, 30, means),
            "Population: mean 37.50, SD 39.13    Standard error SD/√30 = 7.14"
                           "    Samples: 4    Sample means: mean 37.50, SD 6.45");

  // The first list adds up to 1.1. The second adds up to 1 but has one share above 1 and one below
  // 0. A NaN fails as well.
  EXPECT_FALSE(isPopulation({0.5, 0.5, 0.1, 0, 0}));
  EXPECT_FALSE(isPopulation({1.1, -0.1, 0, 0, 0}));
  EXPECT_FALSE(isPopulation({NAN, 0, 0, 0, 1}));
}
