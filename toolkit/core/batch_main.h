#pragma once
// The part of a program's main that is the same in all three: read the
// command line, then run the batch or open the window.
#include <cstdint>
#include <functional>

#include "toolkit/core/batch.h"
#include "toolkit/core/command_line.h"

namespace toolkit {

// The master seed of a batch: --seed, or one from the clock, which is then
// written to standard error so that the batch can be repeated.
std::uint64_t batchMasterSeed(const CommandLine& commandLine);

// Runs the batch that `plan` makes from the command line: a UsageError thrown
// while making it is reported (exit status 2, nothing on standard output).
int runBatchCommand(const CommandLine& commandLine,
                    const std::function<BatchPlan(const CommandLine&)>& plan,
                    const OutputSink& out);

// The main of a program's batch runner, which has no window (the web's
// runners under node): the program's command line, read as the desktop
// program reads it; --batch runs `batch`, anything else is told that there
// is no window to open and ends with status 2.
int batchRunnerMain(CommandLine& commandLine, int argc, char** argv,
                    int (*batch)(const CommandLine&, const OutputSink&));

}  // namespace toolkit
