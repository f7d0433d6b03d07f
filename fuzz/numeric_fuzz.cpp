// Text to integer, text to real number and the cut to a fixed number of
// characters, against reference implementations of the accepted grammar:
//   integer: blanks, an optional sign, decimal digits; the value a signed
//            32-bit integer.
//   real:    blanks, an optional sign, decimal digits with at most one
//            decimal point ('.' or the system's separator) and at least one
//            digit, an optional exponent (e or E, optional sign, digits);
//            the value a finite double (a value too small for a double
//            is 0).
// Anything else is refused with the conversion error naming the text.
#include <QLocale>
#include <QRegularExpression>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/check.h"
#include "toolkit/desktop/numeric.h"

namespace {

QChar systemPoint() {
  const QString point = QLocale::system().decimalPoint();
  return point.size() == 1 ? point.at(0) : QChar(u'.');
}

std::optional<int> referenceInt(const QString& text) {
  static const QRegularExpression grammar(
      QRegularExpression::anchoredPattern(QStringLiteral(" *([+-]?)0*([0-9]+)")));
  const auto match = grammar.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const bool negative = match.captured(1) == u"-";
  // Leading zeros are gone, but one digit stays ("0" and "000" give "0").
  QString digits = match.captured(2);
  const QString limit = negative ? QStringLiteral("2147483648") : QStringLiteral("2147483647");
  if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
    return std::nullopt;
  const long long magnitude = digits.toLongLong();
  return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<double> referenceFloat(const QString& text) {
  const QChar point = systemPoint();
  const QString pointClass = point == u'.' ? QStringLiteral("[.]")
                                           : QStringLiteral("[.%1]").arg(QRegularExpression::escape(point));
  const QRegularExpression grammar(QRegularExpression::anchoredPattern(
      QStringLiteral(" *([+-]?)([0-9]+(?:%1[0-9]*)?|%1[0-9]+)(?:[eE]([+-]?[0-9]+))?").arg(pointClass)));
  const auto match = grammar.match(text);
  if (!match.hasMatch()) return std::nullopt;
  QString mantissa = match.captured(2);
  if (point != u'.') mantissa.replace(point, u'.');
  QString number = match.captured(1) + mantissa;
  if (match.capturedLength(3) > 0) number += u'e' + match.captured(3);
  // The C library's conversion, in the C locale (set at start): correctly
  // rounded, 0 or a subnormal on underflow, infinity on overflow.
  const std::string ascii = number.toStdString();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(ascii.c_str(), &end);
  FUZZ_CHECK(end == ascii.c_str() + ascii.size(), "reference parses the whole match");
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Characters in the program's sense: a surrogate pair is one character.
qsizetype characterCount(const QString& text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++count)
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  return count;
}

// The refusal that names a text: messages are UTF-8, so a lone surrogate,
// which no UTF-8 text holds, is named as the replacement character.
QString refusal(const QString& text, const char* pattern) {
  return QString::fromStdString("'" + text.toStdString() + pattern);
}

void checkInt(const QString& text) {
  const auto expected = referenceInt(text);
  int got = 0;
  const QString error = fuzz::errorOf([&] { got = toolkit::strToInt(text); });
  if (expected) {
    FUZZ_CHECK(error.isNull(), "strToInt refuses an integer of the grammar");
    FUZZ_CHECK(got == *expected, "strToInt value");
  } else {
    FUZZ_CHECK(error == refusal(text, "' は整数ではありません"),
               "strToInt refusal text");
  }
}

void checkFloat(const QString& text) {
  const auto expected = referenceFloat(text);
  double got = 0;
  const QString error = fuzz::errorOf([&] { got = toolkit::strToFloat(text); });
  if (expected) {
    FUZZ_CHECK(error.isNull(), "strToFloat refuses a real number of the grammar");
    FUZZ_CHECK(std::memcmp(&got, &*expected, sizeof got) == 0, "strToFloat value (bit for bit)");
  } else {
    FUZZ_CHECK(error == refusal(text, "' は浮動小数点数ではありません"),
               "strToFloat refusal text");
  }
}

void checkCut(const QString& text, int n) {
  const QString cut = toolkit::cutString(text, n);
  FUZZ_CHECK(text.startsWith(cut), "cut is a prefix");
  FUZZ_CHECK(characterCount(cut) == std::min<qsizetype>(std::max(n, 0), characterCount(text)),
             "cut keeps min(n, length) characters");
  if (!cut.isEmpty() && cut.size() < text.size())
    FUZZ_CHECK(!(cut.back().isHighSurrogate() && text[cut.size()].isLowSurrogate()),
               "cut splits a surrogate pair");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* body = reinterpret_cast<const char*>(data + 1);
  const qsizetype length = static_cast<qsizetype>(size - 1);
  // The first byte chooses how the rest becomes text: UTF-8 (what a user
  // types), or raw UTF-16 code units, lone surrogates included.
  QString text;
  if (data[0] & 1) {
    text.resize(length / 2);
    std::memcpy(text.data(), body, static_cast<size_t>(length / 2) * 2);
  } else {
    text = QString::fromUtf8(body, length);
  }
  checkInt(text);
  checkFloat(text);
  for (int n : {data[0] >> 1, 0, 1, 10, 50, 100, -1}) checkCut(text, n);
  // An answer of the parameter sequence: cut to 10 characters, then converted.
  const QString answer = toolkit::cutString(text, 10);
  checkInt(answer);
  checkFloat(answer);
  return 0;
}
