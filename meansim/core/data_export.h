#pragma once
// The data file of a sampling run: one row per class of the sample mean.
#include <cstdint>
#include <string>

#include "meansim/core/sampling_run.h"

namespace meansim {

// What a finished (or stopped) run leaves to save.
struct RunRecord {
  std::uint64_t seed = 0;
  int sampleSize = 0;
  int repetitions = 0;
  int samplesDrawn = 0;
  ClassCounts counts{};
  Population population = PopulationTable;
};

// Header "seed,sample_size,repetitions,samples_drawn,p0,p25,p50,p75,p100,
// class,lower,upper,count" (p0..p100: the population's probabilities), then
// classes 1..20 with their bounds: class c holds the means from 5 (c - 1) up
// to below 5 c, class 20 from 95 up to 100 included.
// Lines end in "\n"; numbers as the experiment mode writes them.
std::string distributionCsv(const RunRecord& record);

}  // namespace meansim
