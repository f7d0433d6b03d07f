/*
 * Turns typed text into an int or a double, throwing Error with the translated conversion message
 * and the typed text when the whole text is not one number. readFloat copies the text into an
 * ASCII form with '.' as its point and leaves the conversion to readDecimal.
 */
#include "toolkit/core/number_input.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "toolkit/core/error.h"
#include "toolkit/core/number_text.h"
#include "toolkit/core/translate.h"

namespace toolkit {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

Error conversionError(const std::string& pattern, std::string_view value) {
  return Error(formatText(pattern, {value}));
}
}  // namespace

int readInteger(std::string_view text) {
  auto fail = [&] { return conversionError(translate("toolkit", "'%1' は整数ではありません"), text); };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, blanks only or a lone sign; blanks after the digits fail in the loop below.
  if (i == text.size()) throw fail();
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) throw fail();
    value = value * 10 + (text[i] - '0');
    // Capping the running value at INT_MAX + 1 keeps the long long from overflowing on long input
    // and still lets "-2147483648" read as INT_MIN; "+2147483648" fails below.
    if (value > static_cast<long long>(INT_MAX) + 1) throw fail();
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) throw fail();
  return static_cast<int>(value);
}

double readFloat(std::string_view text, std::string_view systemPoint) {
  auto fail = [&] { return conversionError(translate("toolkit", "'%1' は浮動小数点数ではありません"), text); };
  std::string ascii;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ascii += text[i++];
  int mantissaDigits = 0;
  bool point = false;
  while (i < text.size()) {
    if (isDigit(text[i])) {
      ascii += text[i++];
      ++mantissaDigits;
    } else if (!point && text[i] == '.') {
      ascii += '.';
      point = true;
      ++i;
    } else if (!point && !systemPoint.empty() && text.substr(i, systemPoint.size()) == systemPoint) {
      ascii += '.';
      point = true;
      i += systemPoint.size();
    } else {
      break;
    }
  }
  // Digits may stand on either side of the point: ".5" and "5." read, "." alone does not.
  if (mantissaDigits == 0) throw fail();
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ascii += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ascii += text[i++];
    int expDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++expDigits) ascii += text[i];
    if (expDigits == 0) throw fail();
  }
  if (i != text.size()) throw fail();
  // readDecimal takes only '-', so a leading '+' is dropped; ascii holds at least one digit here,
  // so ascii[0] exists.
  const std::string_view number = ascii[0] == '+' ? std::string_view(ascii).substr(1) : ascii;
  // The nearest double; a number too small for one is 0, one too large fails.
  const std::optional<double> v = readDecimal(number);
  if (!v || std::isinf(*v)) throw fail();
  return *v;
}

}  // namespace toolkit
