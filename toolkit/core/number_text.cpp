#include "toolkit/core/number_text.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace toolkit {

namespace {
// printf and strtod in the "C" locale on this thread while it lives: the
// desktop sets the process locale from the environment, whose decimal point
// may be a comma.
class CLocale {
 public:
  CLocale() : previous_(uselocale(c())) {}
  ~CLocale() { uselocale(previous_); }
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;

 private:
  static locale_t c() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
  }
  locale_t previous_;
};

std::string printed(const char* format, int precision, double value) {
  const CLocale inC;
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
  return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

std::string nonFinite(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}
}  // namespace

std::string shortestTextFallback(double value) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back as the same value.
  const CLocale inC;
  std::string scientific;
  for (int precision = 1; precision <= 17; ++precision) {
    scientific = printed("%.*e", precision - 1, value);
    if (std::strtod(scientific.c_str(), nullptr) == value) break;
  }
  // Split "-d.ddde+XX" into sign, digits and exponent.
  const bool negative = scientific[0] == '-';
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const int n = static_cast<int>(digits.size());

  std::string fixed;
  if (exponent >= n - 1) {
    // A whole number is written with its exact digits, not padded with zeros.
    fixed = printed("%.*f", 0, std::fabs(value));
  } else if (exponent >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  std::string sci = digits.substr(0, 1);
  if (n > 1) sci += '.' + digits.substr(1);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                std::abs(exponent));
  sci += exponentText;
  const std::string sign = negative ? "-" : "";
  // The shorter form; a tie goes to the fixed one.
  return sign + (sci.size() < fixed.size() ? sci : fixed);
}

std::string shortestText(double value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error == std::errc()) return std::string(buffer, end);
#endif
  return shortestTextFallback(value);
}

namespace {
// The exact decimal value of a finite double: its significant digits (no
// trailing zeros) and the power of ten just above the first, so that the
// value is 0.<digits> x 10^exponent.
struct ExactDecimal {
  bool negative = false;
  std::string digits;  // empty for zero
  int exponent = 0;
};

ExactDecimal exactDecimal(double value) {
  ExactDecimal d;
  d.negative = value < 0;  // a negative zero shows as 0
  if (value == 0) return d;
  // 767 significant digits hold every double's exact decimal value.
  const CLocale inC;
  char buffer[800];
  std::snprintf(buffer, sizeof buffer, "%.770e", std::fabs(value));
  const std::string text(buffer);
  const std::size_t at = text.find('e');
  d.digits = text.substr(0, 1) + text.substr(2, at - 2);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  d.exponent = std::atoi(text.c_str() + at + 1) + 1;
  return d;
}

// The first `keep` digits, rounded half away from zero (on the exact value,
// as the desktop's conversions round); the exponent grows when 9s carry over.
ExactDecimal rounded(ExactDecimal d, int keep) {
  if (keep < 0 || d.digits.empty()) { d.digits.clear(); return d; }
  if (static_cast<std::size_t>(keep) >= d.digits.size()) return d;
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
      d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) ++d.digits[static_cast<std::size_t>(i)];
    else { d.digits.insert(d.digits.begin(), '1'); ++d.exponent; }
  }
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

// Digit k of the number (k = 0 is the first after the point of 0.<digits>).
char digitAt(const ExactDecimal& d, int k) {
  return k >= 0 && static_cast<std::size_t>(k) < d.digits.size()
             ? d.digits[static_cast<std::size_t>(k)]
             : '0';
}

// The number with `decimals` digits after the point.
std::string inFixedForm(const ExactDecimal& d, int decimals) {
  std::string out = d.negative ? "-" : "";
  const int whole = std::max(d.exponent, 1);
  for (int i = 0; i < whole; ++i) out += digitAt(d, i - (whole - d.exponent));
  if (decimals > 0) {
    out += '.';
    for (int i = 0; i < decimals; ++i) out += digitAt(d, d.exponent + i);
  }
  return out;
}
}  // namespace

std::string fixedText(double value, int digits) {
  if (!std::isfinite(value)) return nonFinite(value);
  const ExactDecimal d = exactDecimal(value);
  if (d.digits.empty()) return inFixedForm(d, digits);
  if (d.exponent + digits < 0) {  // rounds to zero, the first digit too far down to count
    ExactDecimal zero = d;
    zero.digits.clear();
    return inFixedForm(zero, digits);
  }
  // Rounding at position exponent + digits; when that is 0 only the first digit decides.
  ExactDecimal r = d;
  if (d.exponent + digits == 0) {
    r.digits = d.digits[0] >= '5' ? "1" : "";
    r.exponent = d.exponent + 1;
  } else {
    r = rounded(d, d.exponent + digits);
  }
  return inFixedForm(r, digits);
}

std::string generalText(double value, int precision) {
  if (!std::isfinite(value)) return nonFinite(value);
  precision = std::max(precision, 1);
  const ExactDecimal d = rounded(exactDecimal(value), precision);
  if (d.digits.empty()) return d.negative ? "-0" : "0";
  const int x = d.exponent - 1;  // the exponent in scientific form
  if (x >= -4 && x < precision) {
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    return inFixedForm(d, decimals);
  }
  std::string out = d.negative ? "-" : "";
  out += d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "e%c%02d", x < 0 ? '-' : '+', std::abs(x));
  return out + exponentText;
}

std::string fixedSignificantText(double value, int precision, int digits) {
  if (!std::isfinite(value)) return nonFinite(value);
  const std::string general = generalText(value, precision);
  const CLocale inC;
  const double roundedValue = std::strtod(general.c_str(), nullptr);
  return fixedText(roundedValue, digits);
}

}  // namespace toolkit

namespace toolkit {

int roundHalfEven(double x) {
  const double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
  if (!(r >= INT_MIN && r <= INT_MAX)) return r > 0 ? INT_MAX : INT_MIN;
  return static_cast<int>(r);
}

std::optional<double> readDecimal(std::string_view text) {
  // [-]digits[.digits][(e|E)[+|-]digits], with a digit before or after the point.
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  const std::string copy(text);
  const CLocale c;
  return std::strtod(copy.c_str(), nullptr);
}

}  // namespace toolkit
