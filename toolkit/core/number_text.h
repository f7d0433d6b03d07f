#pragma once
// Numbers as text, with no window library: the texts the desktop shows and
// the experiment mode writes, the same on every platform ('.' as decimal
// point, whatever the locale).
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The shortest text that reads back as the same double, in fixed or
// scientific form, whichever is shorter ("0.1", "1e+20", "-0", "inf"): what
// std::to_chars writes. Built where the standard library lacks it too.
std::string shortestText(double value);
// The same, computed without std::to_chars (the other builds' fallback,
// exposed so that both can be tested on one build).
std::string shortestTextFallback(double value);

// `digits` decimals ("3.14"), as printf's %.*f.
std::string fixedText(double value, int digits);
// At most `precision` significant digits, trailing zeros dropped ("0.1",
// "1e+06"), as printf's %.*g.
std::string generalText(double value, int precision);
// Rounded to `precision` significant digits first, then shown with `digits`
// decimals.
std::string fixedSignificantText(double value, int precision, int digits);

// Nearest integer, halves to the even neighbour (out of range: INT_MIN or INT_MAX).
int roundHalfEven(double x);

// Text to number: a plain decimal ("-12.5", ".5", "1e-3"; no blank, no
// leading '+', no "inf" or "nan"), read with '.' as decimal point whatever
// the locale, to the nearest double (out of range: +-inf or 0). None when the
// text is not one.
std::optional<double> readDecimal(std::string_view text);

}  // namespace toolkit
