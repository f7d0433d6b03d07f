/*
 * Holds the named populations, the edit of one bar, the check that five numbers form a population,
 * and a population's mean and SD. Each value with index k is 25 k, so index 0 is 0 and index 4 is
 * 100. withBar keeps the sum at 1 by rescaling the bars it leaves. statisticsText joins the
 * population's figures, the standard error for the sample size and a MeanMoments's count, mean and
 * SD into one translated line.
 */
#include "meansim/core/population.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/number_text.h"
#include "toolkit/core/translate.h"

// Marks a text for the translation files (which look for this name) where it
// is only named: it is translated where it is shown.
#define QT_TRANSLATE_NOOP(context, text) text

namespace meansim {

const std::vector<NamedPopulation>& namedPopulations() {
  // The menu shows each name in the interface language (translated where it is shown).
  static const std::vector<NamedPopulation> list = {
      {"starting",
       QT_TRANSLATE_NOOP("meansim", "&Starting population"), StartingPopulation},
      {"uniform", QT_TRANSLATE_NOOP("meansim", "&Uniform"),
       {0.2, 0.2, 0.2, 0.2, 0.2}},
      {"bell", QT_TRANSLATE_NOOP("meansim", "&Bell-shaped"),
       {0.1, 0.2, 0.4, 0.2, 0.1}},
      {"skewed",
       QT_TRANSLATE_NOOP("meansim", "S&kewed to the right"),
       {0.4, 0.3, 0.15, 0.1, 0.05}},
      {"u-shaped", QT_TRANSLATE_NOOP("meansim", "U-s&haped"),
       {0.35, 0.1, 0.1, 0.1, 0.35}},
  };
  // A function-local static, built on the first call and kept after, so the returned reference
  // stays valid for the whole program.
  return list;
}

Population withBar(const Population& population, int k, double p) {
  // An out-of-range p is clamped first, so 1.5 sets the bar to 1 and the other four to 0.
  p = std::clamp(p, 0.0, 1.0);
  Population out = population;
  double others = 0;
  // k must be 0..4: it indexes out unchecked below.
  for (int j = 0; j < 5; ++j)
    if (j != k) others += population[static_cast<std::size_t>(j)];
  const double rest = 1 - p;
  for (int j = 0; j < 5; ++j) {
    if (j == k) continue;
    double& q = out[static_cast<std::size_t>(j)];
    // For {0.4, 0.2, 0.1, 0.1, 0.2} with k 0 and p 0.6: others is 0.6 and rest is 0.4, so the four
    // bars become about 0.133, 0.067, 0.067 and 0.133. If the four were all 0, each gets rest / 4.
    q = others > 0 ? q * rest / others : rest / 4;
  }
  out[static_cast<std::size_t>(k)] = p;
  return out;
}

bool isPopulation(const Population& p, double tolerance) {
  double sum = 0;
  for (double q : p) {
    if (!(q >= 0)) return false;  // a NaN fails too
    sum += q;
  }
  // The tolerance absorbs rounding in the sum; callers that read typed input pass a looser 1e-6.
  return std::abs(sum - 1) <= tolerance;
}

double populationMean(const Population& p) {
  double mean = 0;
  // Weights each value 25 k by its probability; the starting population gives 5 + 5 + 7.5 + 20 =
  // 37.5.
  for (int k = 0; k < 5; ++k) mean += p[static_cast<std::size_t>(k)] * 25.0 * k;
  return mean;
}

double populationSd(const Population& p) {
  const double mean = populationMean(p);
  double variance = 0;
  for (int k = 0; k < 5; ++k) {
    // Variance is weighted by the probabilities themselves (a population figure), unlike
    // MeanMoments' n - 1.
    const double d = 25.0 * k - mean;
    variance += p[static_cast<std::size_t>(k)] * d * d;
  }
  return std::sqrt(variance);
}

// Welford's m2_ is the sum of squared deviations, so dividing by count_ - 1 gives the sample
// variance; a single mean gives 0.
double MeanMoments::sd() const { return count_ > 1 ? std::sqrt(m2_ / (count_ - 1)) : 0.0; }

std::string statisticsText(const Population& population, int sampleSize, const MeanMoments& means) {
  const double sd = populationSd(population);
  auto f = [](double v) { return toolkit::fixedText(v, 2); };
  std::string line = toolkit::formatText(
      toolkit::translate("meansim", "Population: mean %1, SD %2    Standard error SD/√%3 = %4"),
      {f(populationMean(population)), f(sd), std::to_string(sampleSize),
       f(sd / std::sqrt(double(sampleSize)))});
  line += toolkit::formatText(toolkit::translate("meansim", "    Samples: %1"),
                              {std::to_string(means.count())});
  // One mean has no spread to show.
  if (means.count() == 1)
    line += toolkit::formatText(toolkit::translate("meansim", "    Sample means: mean %1"),
                                {f(means.mean())});
  // Zero means add nothing after the count.
  if (means.count() > 1)
    line += toolkit::formatText(toolkit::translate("meansim", "    Sample means: mean %1, SD %2"),
                                {f(means.mean()), f(means.sd())});
  return line;
}

}  // namespace meansim
