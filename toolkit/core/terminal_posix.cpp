/*
 * Answers whether a file descriptor is a terminal, using isatty.
 */
#include <unistd.h>

#include "toolkit/core/terminal.h"

namespace toolkit {

bool streamIsTerminal(int fd) { return isatty(fd) == 1; }

}  // namespace toolkit
