#pragma once
// meansim's experiment mode: sampling runs without a window, one CSV row per
// run (the mean and standard deviation of its sample means and its 20 class
// counts), or their summary beside what theory predicts.
#include <cstdint>
#include <string>
#include <string_view>

#include "meansim/core/sampling_run.h"
#include "toolkit/core/batch.h"
#include "toolkit/core/command_line.h"

namespace meansim {

struct BatchSettings {
  int sampleSizeItem = 1;   // 30, as the window starts
  int repetitionItem = 1;   // 500
  Population population = PopulationTable;
};

// What --help says about the program and its batch mode.
extern const std::string commandLineDescription;

void addBatchOptions(toolkit::CommandLine& commandLine);
// The settings the batch options give; throws toolkit::UsageError.
BatchSettings readBatchSettings(const toolkit::CommandLine& commandLine);
// "P1,P2,P3,P4,P5": each at least 0, together 1 within 1e-9, blanks allowed
// around each; throws toolkit::UsageError.
Population readPopulation(std::string_view text);

// One run of the batch, on run seed `seed`: the same run, draw for draw, as
// the window's run on that seed with these settings.
toolkit::RunOutput batchRun(const BatchSettings& settings, int k, std::uint64_t seed);
toolkit::BatchPlan batchPlan(const BatchSettings& settings);

// The whole --batch command.
int runBatch(const toolkit::CommandLine& commandLine, const toolkit::OutputSink& out);

}  // namespace meansim
