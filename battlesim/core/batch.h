#pragma once
// battlesim's experiment mode: battles without a board, one CSV row per
// battle (rounds, final strengths, winner), or their summary beside the
// survivors that the square law predicts.
#include <cstdint>
#include <optional>
#include <string>

#include "battlesim/core/parameters.h"
#include "battlesim/core/theory.h"
#include "toolkit/core/batch.h"
#include "toolkit/core/command_line.h"

namespace battlesim {

// What --help says about the program and its batch mode.
extern const std::string commandLineDescription;

void addBatchOptions(toolkit::CommandLine& commandLine);
// The parameters the batch options give, from the window's defaults; throws
// toolkit::UsageError.
RunParameters readBatchParameters(const toolkit::CommandLine& commandLine);

// One battle of the batch, on run seed `seed`: the same battle, draw for draw,
// as the window fights on that seed with these parameters.
toolkit::RunOutput batchRun(const RunParameters& parameters, int k, std::uint64_t seed);
toolkit::BatchPlan batchPlan(const RunParameters& parameters);

// The whole --batch command.
int runBatch(const toolkit::CommandLine& commandLine, const toolkit::OutputSink& out);

}  // namespace battlesim
