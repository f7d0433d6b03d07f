// battlesim's batch mode with no window library: the same command line and
// the same CSV as `battlesim --batch`, for machines (and the web) where the
// window cannot open.
#include "battlesim/core/batch.h"
#include "toolkit/core/batch_main.h"

int main(int argc, char** argv) {
  toolkit::CommandLine commandLine("battlesim", battlesim::commandLineDescription);
  battlesim::addBatchOptions(commandLine);
  return toolkit::batchRunnerMain(commandLine, argc, argv, battlesim::runBatch);
}
