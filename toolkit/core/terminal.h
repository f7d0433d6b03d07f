#pragma once
// Whether a standard stream is a terminal, as the platform knows it: the
// batch runner draws its progress bar only there.
namespace toolkit {

// fd: 1 for standard output, 2 for standard error.
bool streamIsTerminal(int fd);

}  // namespace toolkit
