// meansim's batch mode with no window library: the same command line and the
// same CSV as `meansim --batch`, for machines (and the web) where the window
// cannot open.
#include "meansim/batch.h"
#include "toolkit/command_line.h"

int main(int argc, char** argv) {
  toolkit::CommandLine commandLine("meansim", meansim::commandLineDescription);
  meansim::addBatchOptions(commandLine);
  if (const auto status = commandLine.read(argc, argv)) return *status;
  if (commandLine.options().batch) return meansim::runBatch(commandLine, toolkit::standardOutput());
  commandLine.reportUsageError("this build has no window to open: give --batch");
  return 2;
}
