// The Qt-free number texts give what the desktop has always shown: Qt's own
// conversions, the batch's CSV and floatToStrFixed, over a table of values,
// whatever the process locale.
#include <gtest/gtest.h>

#include <QString>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "toolkit/core/number_text.h"
#include "toolkit/desktop/numeric.h"

using namespace toolkit;

namespace {
const double values[] = {0.0, -0.0, 0.125, 0.25, 1.5, 2.675, 1.005, 9.995, 99.5, 0.05, 1.0, -1.0, 0.1, 0.5, 2.5, 3.5, -0.04, 0.245, 0.995, 1.0 / 3,
                         2.0 / 3, 37.5, 50.0, 7.108, 7.0999999, 86.60254037844386, 84.15,
                         19.3, 123456.789, 1e-7, 1e20, 1e21, 5e-324, 1.7976931348623157e308,
                         100.0, 0.4, 0.2, 0.01, 1234567.0, 99.99999999};

// Runs the check under each locale that this machine has, a comma one included.
template <class F>
void inEachLocale(F check) {
  const std::string original = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"C", "C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (!std::setlocale(LC_ALL, name)) continue;
    SCOPED_TRACE(name);
    check();
  }
  std::setlocale(LC_ALL, original.c_str());
}
}  // namespace

TEST(NumberTextOnTheDesktop, EqualsQtsTextsAndTheBatchsOverATableOfValues) {
  inEachLocale([] {
    for (double v : values) {
      for (int digits : {0, 1, 2, 3})
        EXPECT_EQ(QString::fromStdString(fixedText(v, digits)), QString::number(v, 'f', digits))
            << v;
      for (int precision : {2, 5, 6, 17})
        EXPECT_EQ(QString::fromStdString(generalText(v, precision)),
                  QString::number(v, 'g', precision))
            << v;
      // (floatToStrFixed throws where its rounding leaves the range of a
      // double, on a subnormal value or near the largest one; no run shows those.)
      if (std::fpclassify(v) != FP_SUBNORMAL && std::fabs(v) < 1e300)
        EXPECT_EQ(QString::fromStdString(fixedSignificantText(v, 5, 2)), floatToStrFixed(v, 5, 2))
            << v;
      char buffer[64];
      const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
      ASSERT_EQ(error, std::errc());
      EXPECT_EQ(shortestText(v), std::string(buffer, end));
      EXPECT_EQ(shortestTextFallback(v), std::string(buffer, end));
    }
  });
}
