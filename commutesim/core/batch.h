#pragma once
// commutesim's experiment mode: adaptation runs without a window, one CSV
// row per run (the counts after the last iteration and how many agents held
// a preference on average over the second half), or with --trace one row per
// iteration, whose counts are those of the window's log lines.
#include <cstdint>
#include <string>

#include "toolkit/core/batch.h"
#include "toolkit/core/command_line.h"

namespace commutesim {

struct BatchSettings {
  double criticalLevel = 0.2;  // as the window starts
  bool trace = false;
};

// What --help says about the program and its batch mode.
extern const std::string commandLineDescription;

void addBatchOptions(toolkit::CommandLine& commandLine);
// The settings the batch options give; throws toolkit::UsageError.
BatchSettings readBatchSettings(const toolkit::CommandLine& commandLine);

// One run of the batch, on run seed `seed`: the same run, draw for draw, as
// the window's run on that seed at that level.
toolkit::RunOutput batchRun(const BatchSettings& settings, int k, std::uint64_t seed);
toolkit::BatchPlan batchPlan(const BatchSettings& settings);

// The whole --batch command.
int runBatch(const toolkit::CommandLine& commandLine, const toolkit::OutputSink& out);

}  // namespace commutesim
