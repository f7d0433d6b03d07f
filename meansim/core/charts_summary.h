#pragma once
// What the three charts show, said in words for a screen reader: the
// population and its figures, what theory predicts for the sample size, and
// the distribution of the sample means drawn so far with its shape.
#include <string>

#include "meansim/core/population.h"
#include "meansim/core/sampling_run.h"

namespace meansim {

enum class Shape { Symmetric, SkewedRight, SkewedLeft };

// The shape of a histogram of sample means by its classes: skewed where the
// classes' skewness is beyond 0.3 either way. Counts must not all be 0.
Shape shapeOf(const ClassCounts& counts);

// The class (1 to ClassCount) with the most means; the first of equals.
int peakClass(const ClassCounts& counts);

// The summary, in the language of the texts: the population, the theory for
// samples of `sampleSize`, and the means (with their histogram's classes).
std::string chartsSummary(const Population& population, int sampleSize, const MeanMoments& means,
                          const ClassCounts& counts);

}  // namespace meansim
