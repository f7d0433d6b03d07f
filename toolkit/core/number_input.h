#pragma once
// Numbers typed by a user, read as the window system reads them: decimal
// digits, optional leading blanks and one sign. A real number takes a
// decimal point ('.' always, and the system's separator, given in UTF-8) and
// an exponent. Anything else throws Error with the window system's
// conversion text, in the interface language.
#include <string_view>

namespace toolkit {

int readInteger(std::string_view text);
double readFloat(std::string_view text, std::string_view systemPoint = ".");

}  // namespace toolkit
