/*
 * Holds the five-bar population distributions of the simulation, with bars standing for the values
 * 0, 25, 50, 75 and 100. It provides a menu list of named shapes, a way to move one bar while the
 * others are rescaled to keep the total at 1, a check that five numbers form a distribution, and
 * the population's mean and SD. statisticsText puts these together with a tally of sample means
 * into one status line.
 */
#include "meansim/population.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace meansim {

// Built once, on first call. The plain keys such as "uniform" name a shape whatever the language,
// and each shape's five probabilities sum to 1.
const std::vector<NamedPopulation>& namedPopulations() {
  // The menu shows each name in the interface language (translated where it is shown).
  static const std::vector<NamedPopulation> list = {
      {QStringLiteral("starting"),
       QStringLiteral(QT_TRANSLATE_NOOP("meansim", "&Starting population")), StartingPopulation},
      {QStringLiteral("uniform"), QStringLiteral(QT_TRANSLATE_NOOP("meansim", "&Uniform")),
       {0.2, 0.2, 0.2, 0.2, 0.2}},
      {QStringLiteral("bell"), QStringLiteral(QT_TRANSLATE_NOOP("meansim", "&Bell-shaped")),
       {0.1, 0.2, 0.4, 0.2, 0.1}},
      {QStringLiteral("skewed"),
       QStringLiteral(QT_TRANSLATE_NOOP("meansim", "S&kewed to the right")),
       {0.4, 0.3, 0.15, 0.1, 0.05}},
      {QStringLiteral("u-shaped"), QStringLiteral(QT_TRANSLATE_NOOP("meansim", "U-s&haped")),
       {0.35, 0.1, 0.1, 0.1, 0.35}},
  };
  return list;
}

// Bar k (expected to be 0 to 4) becomes p, and the other four are scaled by (1 - p) / others, so
// they keep their ratios and the total stays 1. For example, uniform with k = 2 and p = 0.6 gives
// others 0.8 and each other bar 0.2 * 0.4 / 0.8 = 0.1.
Population withBar(const Population& population, int k, double p) {
  p = std::clamp(p, 0.0, 1.0);
  Population out = population;
  double others = 0;
  for (int j = 0; j < 5; ++j)
    if (j != k) others += population[static_cast<std::size_t>(j)];
  const double rest = 1 - p;
  for (int j = 0; j < 5; ++j) {
    if (j == k) continue;
    double& q = out[static_cast<std::size_t>(j)];
    // When the other bars are all zero there are no ratios to keep, so they share the rest
    // equally: {0,0,1,0,0} with k = 2 and p = 0.6 gives 0.1 each.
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
  // For example, a sum of 0.9999 passes with a tolerance of 0.001.
  return std::abs(sum - 1) <= tolerance;
}

double populationMean(const Population& p) {
  double mean = 0;
  // Bar k stands for the value 25k. For the bell shape this gives 0 + 5 + 20 + 15 + 10 = 50.
  for (int k = 0; k < 5; ++k) mean += p[static_cast<std::size_t>(k)] * 25.0 * k;
  return mean;
}

// Probability-weighted, with no n - 1. For the uniform shape the mean is 50, the variance is 0.2 *
// (2500 + 625 + 0 + 625 + 2500) = 1250, and the SD is about 35.36.
double populationSd(const Population& p) {
  const double mean = populationMean(p);
  double variance = 0;
  for (int k = 0; k < 5; ++k) {
    const double d = 25.0 * k - mean;
    variance += p[static_cast<std::size_t>(k)] * d * d;
  }
  return std::sqrt(variance);
}

// Sample SD of the recorded means, with an n - 1 divisor; 0 until there are two means.
double MeanMoments::sd() const { return count_ > 1 ? std::sqrt(m2_ / (count_ - 1)) : 0.0; }

QString statisticsText(const Population& population, int sampleSize, const MeanMoments& means) {
  // For the uniform shape with n = 30, the standard error is 35.36 / √30, which gives "6.45".
  const double sd = populationSd(population);
  auto f = [](double v) { return QString::number(v, 'f', 2); };
  // Looks the English text up at run time under the "meansim" context. QT_TRANSLATE_NOOP only
  // marks it for extraction.
  auto text = [](const char* english) { return QCoreApplication::translate("meansim", english); };
  QString line = text(QT_TRANSLATE_NOOP("meansim",
                                        "Population: mean %1, SD %2    Standard error SD/√%3 = %4"))
                     .arg(f(populationMean(population)), f(sd), QString::number(sampleSize),
                          f(sd / std::sqrt(double(sampleSize))));
  line += text(QT_TRANSLATE_NOOP("meansim", "    Samples: %1")).arg(means.count());
  // One mean has no spread to show.
  if (means.count() == 1)
    line += text(QT_TRANSLATE_NOOP("meansim", "    Sample means: mean %1")).arg(f(means.mean()));
  // With no means yet, neither part is added and the line ends after the sample count.
  if (means.count() > 1)
    line += text(QT_TRANSLATE_NOOP("meansim", "    Sample means: mean %1, SD %2"))
                .arg(f(means.mean()), f(means.sd()));
  return line;
}

}  // namespace meansim
