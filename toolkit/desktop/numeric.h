#pragma once
#include <QString>

#include "toolkit/core/number_text.h"

namespace toolkit {


// Text to number: decimal digits, optional leading blanks and one sign.
// The real number takes a decimal point ('.' always, and the system's
// separator) and an exponent. Anything else throws Error with the window
// system's conversion text.
int strToInt(const QString& text);
double strToFloat(const QString& text);

// Fixed-point text with `digits` decimals, at most `precision` significant digits.
QString floatToStrFixed(double value, int precision, int digits);

// The first n characters of a text (a character never split in half).
QString cutString(const QString& text, int n);

}  // namespace toolkit
