// battlesim's batch mode with no window at all: the same command line as the
// desktop program and, with --batch, the same CSV on standard output. Built
// natively and to WebAssembly (battlesim-batch.js, run by node). Without
// --batch there is no window to open: it says so and ends with status 2.
#include "battlesim/batch.h"
#include "toolkit/batch.h"
#include "toolkit/command_line.h"

int main(int argc, char** argv) {
  toolkit::CommandLine commandLine("battlesim", battlesim::commandLineDescription);
  battlesim::addBatchOptions(commandLine);
  if (const auto status = commandLine.read(argc, argv)) return *status;
  if (!commandLine.options().batch) {
    commandLine.reportUsageError("this runner has no window to open; run it with --batch");
    return 2;
  }
  return battlesim::runBatch(commandLine, toolkit::standardOutput());
}
