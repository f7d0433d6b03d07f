/*
 * Converts between text and numbers for the desktop interface, passing parsing to readInteger and
 * readFloat along with the system locale's decimal separator, and cuts texts by whole characters
 * rather than UTF-16 units.
 */
#include "toolkit/desktop/numeric.h"

#include <QLocale>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "toolkit/core/number_input.h"

namespace toolkit {


int strToInt(const QString& text) { return readInteger(text.toStdString()); }

double strToFloat(const QString& text) {
  return readFloat(text.toStdString(), QLocale::system().decimalPoint().toStdString());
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
  // A surrogate pair counts as one character. For "a😀b" with n 2, units goes 0, 1, 3, giving "a😀".
  while (units < text.size() && chars < n) {
    units += (text[units].isHighSurrogate() && units + 1 < text.size() &&
              text[units + 1].isLowSurrogate())
                 ? 2
                 : 1;
    ++chars;
  }
  return text.left(units);
}

}  // namespace toolkit
