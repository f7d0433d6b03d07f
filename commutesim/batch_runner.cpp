// commutesim's batch mode on a platform with no window (node runs it on the
// web): the desktop program's command line and its --batch output, byte for
// byte, from the same core.
#include <cstdio>

#include "commutesim/batch.h"
#include "toolkit/command_line.h"

int main(int argc, char** argv) {
  toolkit::CommandLine commandLine("commutesim", commutesim::commandLineDescription);
  commutesim::addBatchOptions(commandLine);
  if (const auto status = commandLine.read(argc, argv)) return *status;
  if (commandLine.options().batch)
    return commutesim::runBatch(commandLine, toolkit::standardOutput());
  std::fprintf(stderr, "%s: there is no window here: give --batch (see --help)\n",
               commandLine.program().c_str());
  return 2;
}
