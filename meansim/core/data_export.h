#pragma once
// The data file of a sampling run: one row per class of the sample mean.
#include <cstdint>
#include <string>
#include <vector>

#include "meansim/core/sampling_run.h"

namespace meansim {

// A run that added its samples to those of the runs before it, on the same
// sample size and population: its seed and its number of samples.
struct AddedRun {
  std::uint64_t seed = 0;
  int repetitions = 0;
  bool operator==(const AddedRun&) const = default;
};

// "SEED:R,SEED:R,...": added runs as the data file and the links write them.
std::string addedRunsText(const std::vector<AddedRun>& runs);

// What a finished (or stopped) run leaves to save: with the runs added to
// it, the means of all of them.
struct RunRecord {
  std::uint64_t seed = 0;  // of the first run
  int sampleSize = 0;
  int repetitions = 0;     // of the first run
  int samplesDrawn = 0;    // by all the runs
  ClassCounts counts{};
  Population population = PopulationTable;
  std::vector<AddedRun> addedRuns;
};

// Header "seed,sample_size,repetitions,samples_drawn,p0,p25,p50,p75,p100,
// class,lower,upper,count,added_runs" (p0..p100: the population's
// probabilities; added_runs: the runs added to the first, as addedRunsText
// writes them, empty for a run alone), then classes 1..20 with their bounds:
// class c holds the means from 5 (c - 1) up to below 5 c, class 20 from 95
// up to 100 included. Lines end in "\n"; numbers as the experiment mode
// writes them.
std::string distributionCsv(const RunRecord& record);

}  // namespace meansim
