#pragma once
// Populations over the five values 0, 25, 50, 75 and 100: the named shapes a
// class can pick, the editing of one bar with the others kept in proportion,
// and the figures the statistics line shows.
#include <array>
#include <string>
#include <vector>

#include "meansim/core/sampling_run.h"

namespace meansim {

struct NamedPopulation {
  std::string key;   // for the settings file
  const char* name;  // for the menu, with its access letter, in English (translated where shown)
  Population probabilities;  // of the values 0, 25, 50, 75, 100
};

// The population the program starts with first, then uniform, bell-shaped,
// skewed to the right and U-shaped.
const std::vector<NamedPopulation>& namedPopulations();
inline constexpr Population StartingPopulation = PopulationTable;

// The population with bar k (0..4) set to p (taken into 0..1) and the other
// four rescaled in proportion so that all add up to 1; when the others were
// all 0 they share the rest equally.
Population withBar(const Population& population, int k, double p);

// Whether five probabilities form a population: each at least 0 and
// together 1 within `tolerance`.
bool isPopulation(const Population& p, double tolerance = 1e-9);

double populationMean(const Population& p);
double populationSd(const Population& p);

// The mean and the sample standard deviation (dividing by their number less
// one, as --batch does) of the sample means seen so far; the SD of fewer than
// two means is 0.
class MeanMoments {
 public:
  void add(double sampleMean) {
    ++count_;
    // Welford's update: no loss of precision when the means are close.
    const double d = sampleMean - mean_;
    mean_ += d / count_;
    m2_ += d * (sampleMean - mean_);
  }
  int count() const { return count_; }
  double mean() const { return mean_; }
  double sd() const;

 private:
  int count_ = 0;
  double mean_ = 0;
  double m2_ = 0;
};

// The statistics line: population mean and SD, the standard error SD / sqrt(n),
// the samples drawn and the observed mean and SD of their means (the SD from
// two means up), in the interface language.
std::string statisticsText(const Population& population, int sampleSize, const MeanMoments& means);

}  // namespace meansim
