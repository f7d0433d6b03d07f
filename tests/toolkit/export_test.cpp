/*
 * Checks the export helpers. writeFileAtomically must replace a file whole, or fail with a message
 * naming the target. csvLine and csvNumber must give CSV text that stays the same under a
 * decimal-comma locale. widgetPicture must capture a window with its canvas, and pngBytes must
 * encode it without loss.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>

#include "toolkit/errors.h"
#include "toolkit/export.h"
#include "toolkit/paintbox.h"

using namespace toolkit;

namespace {
// An unreadable file gives a marker rather than an empty array, so it can never equal expected
// contents by accident.
QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
}  // namespace

TEST(Export, AFailedWriteNamesTheFileAndLeavesTheOldOneWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("run.csv"));
  writeFileAtomically(path, "first\n");
  EXPECT_EQ(contents(path), QByteArray("first\n"));
  writeFileAtomically(path, "second\n");
  EXPECT_EQ(contents(path), QByteArray("second\n"));

  // A target inside a folder that does not exist, and a folder as the target.
  for (const QString& bad : {dir.filePath(QStringLiteral("missing/run.csv")), dir.path()}) {
    try {
      writeFileAtomically(bad, "third\n");
      ADD_FAILURE() << "no error for " << bad.toStdString();
    } catch (const Error& e) {
      // The message must hold the target's path and more than twenty further characters, so a
      // message that gives the bare name without its cause fails.
      EXPECT_TRUE(e.message().contains(bad)) << e.message().toStdString();
      EXPECT_GT(e.message().size(), bad.size() + 20) << "the cause is missing";
    }
  }
  // Neither failed write touched the file written before.
  EXPECT_EQ(contents(path), QByteArray("second\n"));
}

TEST(Export, CsvQuotesWhatNeedsItAndWritesNumbersWithADot) {
  EXPECT_EQ(csvLine({QStringLiteral("a"), QStringLiteral("b,c"), QStringLiteral("say \"hi\""),
                     QString()}),
            QStringLiteral("a,\"b,c\",\"say \"\"hi\"\"\",\n"));
  // A locale with a decimal comma changes nothing.
  const QLocale before;
  // Both Qt's default locale and the C numeric locale are switched, since either could put a comma
  // in a number.
  QLocale::setDefault(QLocale(QLocale::German));
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(csvNumber(0.1), QStringLiteral("0.1"));
  EXPECT_EQ(csvNumber(1e-8), QStringLiteral("1e-08"));
  EXPECT_EQ(csvNumber(2.5), QStringLiteral("2.5"));
  EXPECT_EQ(csvNumber(100), QStringLiteral("100"));
  // 0.1 + 0.2 is not 0.3, so this reading-back holds only if csvNumber writes enough digits to
  // tell the two apart.
  EXPECT_EQ(csvNumber(0.1 + 0.2).toDouble(), 0.1 + 0.2);  // reads back exactly
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(before);
}

TEST(Export, APictureOfAWidgetHoldsItsCanvasAndEncodesAsPng) {
  QWidget window;
  window.setFixedSize(60, 40);
  auto* box = new PaintBox(&window, clWhite);
  box->move(10, 5);
  box->setBoxSize(20, 20);
  box->canvas().pen.color = clRed;
  box->canvas().brush.color = clRed;
  box->canvas().rectangle(0, 0, 20, 20);
  window.show();
  // The box at (10, 5), 20 by 20, covers x 10 to 29 and y 5 to 24: (15, 10) lies inside it and (5,
  // 10) lies to its left.
  const QImage picture = widgetPicture(&window);
  ASSERT_EQ(picture.size(), QSize(60, 40));
  EXPECT_EQ(picture.pixel(15, 10), qRgb(255, 0, 0));
  EXPECT_NE(picture.pixel(5, 10), qRgb(255, 0, 0));

  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(pngBytes(picture), "PNG"));
  // The decoder may pick its own pixel format, so the comparison is made in the captured image's
  // RGB32.
  EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), picture);
}
