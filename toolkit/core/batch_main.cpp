/*
 * Connects a parsed CommandLine to runBatch. batchRunnerMain reads the arguments and sends --batch
 * to the program's batch function. runBatchCommand asks the caller's planner for a BatchPlan,
 * fills in the runs, jobs, summary flag and master seed from the options, and runs it. A
 * UsageError from the planner ends with status 2, a run that throws ends with status 1, and
 * otherwise runBatch's own status is returned.
 */
#include "toolkit/core/batch_main.h"

#include <cinttypes>
#include <cstdio>
#include <exception>

#include "toolkit/core/random.h"

namespace toolkit {

std::uint64_t batchMasterSeed(const CommandLine& commandLine) {
  if (commandLine.options().seed) return *commandLine.options().seed;
  // The clock seed goes to standard error, so standard output holds only the batch's output.
  const std::uint64_t seed = clockSeed();
  std::fprintf(stderr, "%s: seed %" PRIu64 " (give --seed %" PRIu64 " to repeat these runs)\n",
               commandLine.program().c_str(), seed, seed);
  return seed;
}

int runBatchCommand(const CommandLine& commandLine,
                    const std::function<BatchPlan(const CommandLine&)>& plan,
                    const OutputSink& out) {
  BatchPlan batch;
  try {
    batch = plan(commandLine);
  } catch (const UsageError& e) {
    commandLine.reportUsageError(e.what());
    return 2;
  }
  // These fields are set after the planner returns, so they replace any values the planner put in
  // them.
  batch.program = commandLine.program();
  batch.runs = commandLine.options().runs;
  batch.jobs = commandLine.options().jobs;
  batch.summary = commandLine.options().summary;
  batch.masterSeed = batchMasterSeed(commandLine);
  try {
    return runBatch(batch, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: a run failed: %s\n", batch.program.c_str(), e.what());
    return 1;
  }
}

int batchRunnerMain(CommandLine& commandLine, int argc, char** argv,
                    int (*batch)(const CommandLine&, const OutputSink&)) {
  // read gives a status when it has already finished: help or version give 0, and a usage error,
  // which it reports itself, gives 2. nullopt means go on.
  if (const auto status = commandLine.read(argc, argv)) return *status;
  if (commandLine.options().batch) return batch(commandLine, standardOutput());
  commandLine.reportUsageError("this build has no window to open: give --batch");
  return 2;
}

}  // namespace toolkit
