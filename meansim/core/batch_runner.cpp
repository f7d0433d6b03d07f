// meansim's batch mode with no window library: the same command line and the
// same CSV as `meansim --batch`, for machines (and the web) where the window
// cannot open.
#include "meansim/core/batch.h"
#include "toolkit/core/batch_main.h"

int main(int argc, char** argv) {
  toolkit::CommandLine commandLine("meansim", meansim::commandLineDescription);
  meansim::addBatchOptions(commandLine);
  return toolkit::batchRunnerMain(commandLine, argc, argv, meansim::runBatch);
}
