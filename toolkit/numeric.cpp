/*
 * Converts between numbers and text under fixed rules. strToInt and strToFloat accept only leading
 * spaces, an optional sign and ASCII digits, throwing Error with the translated message otherwise,
 * and strToFloat also takes the system decimal point and parses with from_chars. roundHalfEven
 * rounds ties to even and saturates at the int range, floatToStrFixed rounds to significant digits
 * before fixing the decimals, and cutString cuts by characters, counting a surrogate pair as one.
 */
#include "numeric.h"

#include <QLocale>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "errors.h"

namespace toolkit {

int roundHalfEven(double x) {
  // For example, 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
  // NaN fails both comparisons and is not above zero, so it gives INT_MIN.
  if (!(r >= INT_MIN && r <= INT_MAX)) return r > 0 ? INT_MAX : INT_MIN;
  return static_cast<int>(r);
}

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether a number in the form [sign] digits [. digits] [e [sign] digits]
// is below 1 in magnitude: a conversion out of range is then an underflow,
// whose nearest double is 0, not an overflow.
bool belowOne(const std::string& number) {
  std::size_t i = number[0] == '+' || number[0] == '-' ? 1 : 0;
  long long order = 0;  // the power of ten of the first non-zero digit, plus one
  bool seenNonZero = false, afterPoint = false;
  for (; i < number.size() && number[i] != 'e'; ++i) {
    if (number[i] == '.') { afterPoint = true; continue; }
    if (!seenNonZero && number[i] != '0') seenNonZero = true;
    if (seenNonZero && !afterPoint) ++order;
    if (!seenNonZero && afterPoint) --order;
  }
  // A number made only of zeros counts as below one.
  if (!seenNonZero) return true;
  long long exponent = 0;
  if (i < number.size()) {
    // The index after 'e' exists, because strToFloat rejects an exponent without digits.
    const bool negative = number[i + 1] == '-';
    for (++i; i < number.size(); ++i)
      if (isdigit(static_cast<unsigned char>(number[i])))
        exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000'000LL);
    if (negative) exponent = -exponent;
  }
  return order + exponent <= 0;
}
}  // namespace

int strToInt(const QString& text) {
  auto fail = [&] { return Error(texts::notInteger().arg(text)); };
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // An empty string, only spaces or a lone sign all fail.
  if (i == text.size()) throw fail();
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) throw fail();
    value = value * 10 + (text[i].unicode() - u'0');
    // The bound INT_MAX + 1 lets "-2147483648" through while stopping accumulation long before
    // long long could overflow.
    if (value > static_cast<long long>(INT_MAX) + 1) throw fail();
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) throw fail();
  return static_cast<int>(value);
}

double strToFloat(const QString& text) {
  auto fail = [&] { return Error(texts::notFloat().arg(text)); };
  // A multi-character system decimal point falls back to '.'. Either point is accepted, but only
  // once.
  const QChar systemPoint = QLocale::system().decimalPoint().size() == 1
                                ? QLocale::system().decimalPoint().at(0)
                                : QChar(u'.');
  std::string ascii;
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ascii += char(text[i++].unicode());
  int mantissaDigits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (isDigit(c)) { ascii += char(c.unicode()); ++mantissaDigits; }
    else if (!point && (c == u'.' || c == systemPoint)) { ascii += '.'; point = true; }
    else break;
  }
  // "5." and ".5" pass here; "." and "e5" fail.
  if (mantissaDigits == 0) throw fail();
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ascii += char(text[i++].unicode());
    int expDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++expDigits) ascii += char(text[i].unicode());
    if (expDigits == 0) throw fail();
  }
  if (i != text.size()) throw fail();
  // from_chars ignores the process locale, which Qt sets from the environment.
  const char* first = ascii.data();
  // The '+' is skipped because from_chars does not accept a leading plus.
  if (*first == '+') ++first;
  double v = 0;
  const auto [end, ec] = std::from_chars(first, ascii.data() + ascii.size(), v);
  if (end != ascii.data() + ascii.size()) throw fail();
  // Underflow returns a zero of the input's sign, while overflow or an infinite result throws.
  if (ec == std::errc::result_out_of_range && belowOne(ascii)) return ascii[0] == '-' ? -0.0 : 0.0;
  if (ec != std::errc() || !std::isfinite(v)) throw fail();
  return v;
}

QString floatToStrFixed(double value, int precision, int digits) {
  if (!std::isfinite(value)) return QString::number(value);
  // Round to `precision` significant digits first, then show `digits` decimals.
  const double rounded = std::stod(QString::number(value, 'g', precision).toStdString());
  return QString::number(rounded, 'f', digits);
}

QString cutString(const QString& text, int n) {
  if (n <= 0) return {};
  qsizetype units = 0;
  int chars = 0;
  while (units < text.size() && chars < n) {
    // A lone surrogate counts as one character on its own.
    units += (text[units].isHighSurrogate() && units + 1 < text.size() &&
              text[units + 1].isLowSurrogate())
                 ? 2
                 : 1;
    ++chars;
  }
  return text.left(units);
}

}  // namespace toolkit
