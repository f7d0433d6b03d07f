#pragma once
// The data file of a sampling run: one row per class of the sample mean.
#include <QString>
#include <cstdint>

#include "meansim/sampling_run.h"

namespace meansim {

// What a finished (or stopped) run leaves to save.
struct RunRecord {
  std::uint64_t seed = 0;
  int sampleSize = 0;
  int repetitions = 0;
  int samplesDrawn = 0;
  ClassCounts counts{};
};

// Header "seed,sample_size,repetitions,samples_drawn,class,lower,upper,count",
// then classes 1..20 with their bounds: class c holds the means from
// 5 (c - 1) up to below 5 c, class 20 from 95 up to 100 included.
QString distributionCsv(const RunRecord& record);

}  // namespace meansim
