// commutesim's batch mode with no window library: the same command line and
// the same CSV as `commutesim --batch`, for machines (and the web) where the
// window cannot open.
#include "commutesim/core/batch.h"
#include "toolkit/core/batch_main.h"

int main(int argc, char** argv) {
  toolkit::CommandLine commandLine("commutesim", commutesim::commandLineDescription);
  commutesim::addBatchOptions(commandLine);
  return toolkit::batchRunnerMain(commandLine, argc, argv, commutesim::runBatch);
}
