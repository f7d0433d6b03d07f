// Under node the C library takes every standard stream for a terminal; node
// itself knows.
#include <emscripten.h>

#include "toolkit/core/terminal.h"

namespace toolkit {

bool streamIsTerminal(int fd) {
  return EM_ASM_INT({
    if (typeof process === 'undefined') return 0;
    const stream = $0 === 1 ? process.stdout : process.stderr;
    return stream && stream.isTTY ? 1 : 0;
  }, fd) == 1;
}

}  // namespace toolkit
