/*
 * Turns the population, the sample size, the running figures of the sample means and the
 * histogram's class counts into one paragraph of translated sentences. chartsSummary always gives
 * the population's probabilities, mean and SD, then the centre and standard error that theory
 * gives for the sample size. After that it adds a sentence on the means drawn: none, one, or, from
 * two means up, their mean and SD with the highest class from peakClass and the lean from shapeOf.
 * Both helpers read only the counts and take each class at the width-5 grid of classFrom and
 * classMiddle.
 */
#include "meansim/core/charts_summary.h"

#include <cmath>

#include "toolkit/core/number_text.h"
#include "toolkit/core/translate.h"

namespace meansim {
namespace {

// A class's lower bound and its midpoint: classes of width 5 from 0.
double classFrom(int cls) { return 5.0 * (cls - 1); }
// Each mean in a class is taken at its midpoint: class 3 spans 10 to 15, so it stands for 12.5.
double classMiddle(int cls) { return classFrom(cls) + 2.5; }

std::string fixed(double v, int decimals) { return toolkit::fixedText(v, decimals); }

}  // namespace

Shape shapeOf(const ClassCounts& counts) {
  double n = 0, sum = 0;
  for (int k = 1; k <= ClassCount; ++k) {
    n += counts[static_cast<std::size_t>(k - 1)];
    sum += counts[static_cast<std::size_t>(k - 1)] * classMiddle(k);
  }
  // The mean of the grouped data, not the exact mean of the means, so it can differ slightly from
  // MeanMoments' figure.
  const double mean = sum / n;
  double m2 = 0, m3 = 0;
  for (int k = 1; k <= ClassCount; ++k) {
    const double d = classMiddle(k) - mean, c = counts[static_cast<std::size_t>(k - 1)];
    m2 += c * d * d;
    m3 += c * d * d * d;
  }
  // Central moments divided by n, not n - 1, as the moment skewness below needs.
  m2 /= n;
  m3 /= n;
  // All in one class: no spread, nothing leans.
  if (m2 <= 0) return Shape::Symmetric;
  // Dimensionless skewness m3 / m2^1.5: a long tail above the mean makes m3, and so the result,
  // positive.
  const double skewness = m3 / std::pow(m2, 1.5);
  if (skewness > 0.3) return Shape::SkewedRight;
  if (skewness < -0.3) return Shape::SkewedLeft;
  return Shape::Symmetric;
}

int peakClass(const ClassCounts& counts) {
  int peak = 1;
  for (int k = 2; k <= ClassCount; ++k)
    if (counts[static_cast<std::size_t>(k - 1)] > counts[static_cast<std::size_t>(peak - 1)]) peak = k;
  return peak;
}

std::string chartsSummary(const Population& population, int sampleSize, const MeanMoments& means,
                          const ClassCounts& counts) {
  std::string bars;
  // The five probabilities in table order at two decimals, comma separated, fill %1.
  for (std::size_t k = 0; k < population.size(); ++k) bars += (k ? ", " : "") + fixed(population[k], 2);
  const double mean = populationMean(population), sd = populationSd(population);
  std::string text = toolkit::formatText(
      toolkit::translate("meansim", "Population: values 0, 25, 50, 75, 100 with probabilities %1; mean %2, SD %3."),
      {bars, fixed(mean, 2), fixed(sd, 2)});
  text += ' ' + toolkit::formatText(
      toolkit::translate("meansim", "Theory for samples of %1: the sample means centre on %2 with standard error %3."),
      {std::to_string(sampleSize), fixed(mean, 2), fixed(sd / std::sqrt(double(sampleSize)), 2)});
  // With no means or only one there is no spread, so shapeOf and peakClass are not called and the
  // counts are not read.
  if (means.count() == 0) return text + ' ' + toolkit::translate("meansim", "No samples drawn yet.");
  if (means.count() == 1)
    return text + ' ' + toolkit::formatText(toolkit::translate("meansim", "1 sample mean drawn: %1."), {fixed(means.mean(), 2)});
  const Shape shape = shapeOf(counts);
  const std::string leaning = shape == Shape::SkewedRight ? toolkit::translate("meansim", "skewed to the right")
                              : shape == Shape::SkewedLeft ? toolkit::translate("meansim", "skewed to the left")
                                                           : toolkit::translate("meansim", "roughly symmetric");
  const int peak = peakClass(counts);
  // The peak class's bounds fill %4 and %5 with no decimals: class 8 gives "35 to 40".
  return text + ' ' + toolkit::formatText(
      toolkit::translate("meansim", "%1 sample means drawn: mean %2, SD %3. Their histogram is highest from %4 to %5 and %6."),
      {std::to_string(means.count()), fixed(means.mean(), 2), fixed(means.sd(), 2),
       fixed(classFrom(peak), 0), fixed(classFrom(peak) + 5, 0), leaning});
}

}  // namespace meansim
