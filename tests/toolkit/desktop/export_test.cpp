/*
 * These tests cover the export helpers: atomic file replacement and its error text, CSV formatting
 * that ignores the locale, widget pictures encoded as PNG, and choosing an extension from a
 * file-dialog filter. The last test joins these pieces through RunExport. It is built from
 * callbacks that supply the picture and the CSV text, its actions are triggered through the event
 * loop, and DialogDriver answers the file dialogs and questions they open.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>

#include "tests/common/dialog_driver.h"
#include "tests/common/wait.h"
#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/export.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/run_export.h"

using namespace toolkit;

namespace {
// An unreadable file gives a marker rather than an empty array, so a missing file is not mistaken
// for an empty one.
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
    // Each bad target must throw an Error. Its message must contain the path and be more than 20
    // characters longer than it, so that some cause is given besides the name.
    try {
      writeFileAtomically(bad, "third\n");
      ADD_FAILURE() << "no error for " << bad.toStdString();
    } catch (const Error& e) {
      EXPECT_TRUE(messageOf(e).contains(bad)) << messageOf(e).toStdString();
      EXPECT_GT(messageOf(e).size(), bad.size() + 20) << "the cause is missing";
    }
  }
  // Neither failed write touched the file saved earlier.
  EXPECT_EQ(contents(path), QByteArray("second\n"));
}

TEST(Export, CsvQuotesWhatNeedsItAndWritesNumbersWithADot) {
  // "b,c" is quoted because of its comma, and the quotes in say "hi" are doubled inside a quoted
  // field. The empty last field leaves a trailing comma before "\n".
  EXPECT_EQ(csvLine({QStringLiteral("a"), QStringLiteral("b,c"), QStringLiteral("say \"hi\""),
                     QString()}),
            QStringLiteral("a,\"b,c\",\"say \"\"hi\"\"\",\n"));
  // A locale with a decimal comma changes nothing.
  const QLocale before;
  // Both the Qt default locale and the C numeric locale are switched to ones with a decimal comma.
  // They are put back at the end so that later tests are not affected.
  QLocale::setDefault(QLocale(QLocale::German));
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(csvNumber(0.1), QStringLiteral("0.1"));
  // Small values use the exponent form with two exponent digits.
  EXPECT_EQ(csvNumber(1e-8), QStringLiteral("1e-08"));
  EXPECT_EQ(csvNumber(2.5), QStringLiteral("2.5"));
  EXPECT_EQ(csvNumber(100), QStringLiteral("100"));
  // Reading the text back must give the same double, so no digits were lost.
  EXPECT_EQ(csvNumber(0.1 + 0.2).toDouble(), 0.1 + 0.2);  // reads back exactly
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(before);
}

TEST(Export, APictureOfAWidgetHoldsItsCanvasAndEncodesAsPng) {
  QWidget window;
  window.setFixedSize(60, 40);
  // The box sits at (10, 5) and is 20 by 20, so window pixel (15, 10) falls inside its red
  // rectangle and (5, 10) lies left of it.
  auto* box = new PaintBox(&window, clWhite);
  box->move(10, 5);
  box->setBoxSize(20, 20);
  box->canvas().pen.color = clRed;
  box->canvas().brush.color = clRed;
  box->canvas().rectangle(0, 0, 20, 20);
  window.show();
  const QImage picture = widgetPicture(&window);
  ASSERT_EQ(picture.size(), QSize(60, 40));
  EXPECT_EQ(picture.pixel(15, 10), qRgb(255, 0, 0));
  EXPECT_NE(picture.pixel(5, 10), qRgb(255, 0, 0));

  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(pngBytes(picture), "PNG"));
  // The decoded image is converted so that both images are compared in one format.
  EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(Export, ANameWithoutAnExtensionTakesTheFilters) {
  const QString png = QStringLiteral("PNG pictures (*.png)");
  const QString csv = QStringLiteral("CSV ファイル (*.csv)");
  struct Case {
    QString path, filter, saved;
  };
  // A bare trailing dot counts as no extension and is not doubled. A filter with several patterns
  // gives its first, "*.csv", and "Everything (*)" adds none.
  const Case cases[] = {
      {"/tmp/lesson1", png, "/tmp/lesson1.png"},
      {"/tmp/lesson1", csv, "/tmp/lesson1.csv"},
      {"/tmp/lesson1.", csv, "/tmp/lesson1.csv"},
      {"/tmp/lesson1.csv", png, "/tmp/lesson1.csv"},    // an extension of its own is kept
      {"/tmp/run.1/lesson1", png, "/tmp/run.1/lesson1.png"},  // a dot in a folder is no extension
      {"/tmp/lesson1", "Data (*.csv *.txt)", "/tmp/lesson1.csv"},
      {"/tmp/lesson1", "Everything (*)", "/tmp/lesson1"},
      {"", png, ""},  // a cancelled choice stays cancelled
  };
  for (const Case& c : cases)
    EXPECT_EQ(withFilterExtension(c.path, c.filter), c.saved) << c.path.toStdString();
}

// "lesson1" typed in the save dialogs of the data and of the picture: two
// files, and a second picture of the same name asks about the PNG before
// replacing it.
TEST(Export, TypedNamesWithoutExtensionSaveTwoFilesAndAskBeforeReplacingOne) {
  QTemporaryDir dir;
  QWidget window;
  window.resize(80, 60);
  QImage picture(80, 60, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // The picture callback captures picture by reference, so filling it later changes what a
  // following save would write. The fifth callback gives the CSV text "a,b\n".
  RunExport exports(&window, {[] { return std::optional<std::uint64_t>(7); }, [] {},
                              [&] { return picture; }, {}, [] { return QStringLiteral("a,b\n"); },
                              QStringLiteral("lessons")});
  window.show();
  DialogDriver driver;
  auto trigger = [&](QAction* action) {
    // The action is queued so that the modal dialog it opens runs from the event loop instead of
    // blocking here. The test then waits up to 10 seconds until the driver has no steps left.
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    EXPECT_EVENTUALLY_MS(driver.pending() == 0u, 10000);
    QCoreApplication::processEvents();
  };
  // The name is typed, and Enter pressed from the event loop, so that a
  // question the dialog asks in its turn reaches the driver.
  const QString typed = dir.filePath(QStringLiteral("lesson1"));
  auto typeAndSave = [typed](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    files->setDirectory(QFileInfo(typed).absolutePath());
    auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    // Selecting first makes the typed name replace any name the dialog already shows.
    edit->selectAll();
    QTest::keyClicks(edit, QFileInfo(typed).fileName());
    QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
  };
  driver.then(typeAndSave);
  trigger(exports.saveDataAction);
  driver.then(typeAndSave);
  trigger(exports.savePictureAction);
  // The same typed name produced exactly two files, one per filter extension.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{QStringLiteral("lesson1.csv"), QStringLiteral("lesson1.png")}));
  EXPECT_EQ(contents(typed + QStringLiteral(".csv")), QByteArray("a,b\n"));
  EXPECT_EQ(QImage(typed + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32), picture);

  // The picture is now blue, so a replaced PNG would read blue, while the check below expects the
  // kept red one.
  picture.fill(Qt::blue);
  // No to the question, then Cancel in the file dialog.
  driver.then(typeAndSave)
      .then(DialogDriver::pressKey(Qt::Key_Escape))
      .then(DialogDriver::pressKey(Qt::Key_Escape));
  trigger(exports.savePictureAction);
  // Exactly one box mentioned lesson1.png, which is the question asked before replacing it.
  const QStringList asked = driver.seen().filter(QStringLiteral("lesson1.png"));
  EXPECT_EQ(asked.size(), 1) << driver.seen().join(u'|').toStdString();
  // No box appeared without a queued step to answer it.
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(u'|').toStdString();
  EXPECT_EQ(QImage(typed + QStringLiteral(".png")).pixel(0, 0), qRgb(255, 0, 0));  // kept
  EXPECT_EQ(contents(typed + QStringLiteral(".csv")), QByteArray("a,b\n"));
}
