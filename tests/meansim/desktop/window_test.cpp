#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

#include "tests/common/dialog_driver.h"
#include "tests/common/run_menus.h"
#include "tests/common/run_script.h"
#include "tests/common/wait.h"
#include "meansim/desktop/main_window.h"
#include "toolkit/desktop/bitmap.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/run_control.h"
#include "toolkit/desktop/paths.h"
#include "toolkit/desktop/textfile.h"

using namespace meansim;
using namespace toolkit;

namespace {

class MeansimWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<MainWindow>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // Chooses a File menu item as a user does: Alt+F, then the item's access letter.
  void menu(QAction* item, char letter = 0) {
    if (letter) {
      // A dialog that just closed may have left no window active.
      form->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
      QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
      EXPECT_EVENTUALLY(form->fileMenu->isVisible());
      QTest::keyClick(form->fileMenu, letter);
    } else {
      // Queued, so that the handler runs from the event loop as a click would,
      // and a failure reaches the application's error handler.
      QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
      EXPECT_EVENTUALLY_MS(driver.pending() == 0u, 10000);
      QCoreApplication::processEvents();
    }
  }

  QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // A path of exactly `length` characters in `dir`.
  static QString pathOfLength(const QTemporaryDir& dir, int length) {
    const QString stem = dir.path() + u'/';
    return stem + QString(length - stem.size(), u'n');
  }

  std::unique_ptr<MainWindow> form;
  DialogDriver driver;
  QTemporaryDir dir;
};

}  // namespace

TEST_F(MeansimWindow, OpensWithItsControlsInPlace) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
  EXPECT_EQ(form->populationChart->geometry(), QRect(10, 10, 220, 220));
  EXPECT_EQ(form->sampleChart->geometry(), QRect(10, 270, 220, 220));
  EXPECT_EQ(form->distributionChart->geometry(), QRect(270, 150, 220, 340));
  EXPECT_EQ(form->logo->geometry(), QRect(760, 0, 129, 121));
  EXPECT_EQ(form->notes->geometry(), QRect(520, 128, 369, 201));
  EXPECT_EQ(form->startButton->geometry(), QRect(782, 462, 76, 25));
  EXPECT_EQ(form->endButton->geometry(), QRect(782, 494, 76, 25));
  EXPECT_EQ(form->samplesDrawnBox->geometry(), QRect(566, 464, 46, 20));
  EXPECT_EQ(form->calendar->geometry(), QRect(272, 40, 182, 100));
  EXPECT_EQ(form->calendar->selectedDate(), QDate::currentDate());
  EXPECT_EQ(form->calendar->firstDayOfWeek(), Qt::Sunday);
  EXPECT_EQ(form->startButton->text(), QStringLiteral("Start"));
  EXPECT_EQ(form->endButton->text(), QStringLiteral("End"));
  EXPECT_EQ(form->sampleSizeGroup->itemIndex(), 1);
  EXPECT_EQ(form->repetitionsGroup->itemIndex(), 1);
  EXPECT_EQ(form->sampleSizeGroup->item(0)->text(), QStringLiteral(" 10"));
  EXPECT_EQ(form->repetitionsGroup->item(3)->text(), QStringLiteral("2000"));
  EXPECT_EQ(form->heading->text(), QStringLiteral("Simulation of Central Limit Theorem"));
  EXPECT_TRUE(form->notes->toPlainText().isEmpty());
  EXPECT_TRUE(form->samplesDrawnBox->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form->startButton);
  QStringList captions;
  for (QAction* a : form->fileMenu->actions()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"&New", "&Open...", "&Save", "Save &As...", "E&xit", "Load Image"}));
  EXPECT_EQ(form->fileMenu->title(), QStringLiteral("&File"));
  // The logo: 153 x 139 in 16 colours, and the population bars at their pixels.
  const QImage logo = form->logo->picture();
  EXPECT_EQ(logo.size(), QSize(153, 139));
  EXPECT_LE(logo.colorCount(), 16);
  EXPECT_GT(logo.colorCount(), 1);
  EXPECT_EQ(form->populationChart->canvas().pixel(30, 50), clBlack);
  EXPECT_EQ(form->populationChart->canvas().pixel(230 - 40, 130), clBlack);
}

TEST_F(MeansimWindow, StartRunsAWholeRunAndTheDrawingsSurviveRepaints) {
  form->sampleSizeGroup->item(0)->click();  // n = 10
  form->repetitionsGroup->item(0)->click();  // R = 100
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EQ(form->samplesDrawnBox->text(), QStringLiteral("100"));
  EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("Normal End of Job\n"));
  // The 20 classes hold every sample, and each bar stands at its share of them:
  // 400 pixels per unit, so 4 pixels per sample of 100.
  EXPECT_EQ(form->shownSamples(), 100);
  int total = 0;
  const Canvas& dist = form->distributionChart->canvas();
  for (int c = 0; c < 20; ++c) {
    const int count = form->shownClassCounts()[static_cast<std::size_t>(c)];
    total += count;
    if (count == 0) continue;
    const int top = 330 - 4 * count;
    EXPECT_NE(dist.pixel(10 + 10 * c, top), clWhite) << c;   // the bar's outline (or the curve over it)
    EXPECT_NE(dist.pixel(10 + 10 * c, top - 1), clBlack) << c;  // nothing of the bar above it
    EXPECT_NE(dist.pixel(15 + 10 * c, top + 1), clWhite) << c;  // filled below its top
  }
  EXPECT_EQ(total, 100);
  const QImage before = imageOf(dist);
  form->repaint();
  QTest::qWait(10);
  EXPECT_EQ(imageOf(form->distributionChart->canvas()), before);
  // A second run with the default choices counts to 500 and appends a second end line.
  form->sampleSizeGroup->item(1)->click();
  form->repetitionsGroup->item(1)->click();
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EQ(form->samplesDrawnBox->text(), QStringLiteral("500"));
  EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("Normal End of Job\nNormal End of Job\n"));
}

// The Run menu stands beside File, its items with access letters and
// shortcuts. From the keyboard a run is paused at its first sample (the title
// says so), stepped on sample by sample and stopped: the counter and the
// charts stay where it stopped, with no end line. The next Start runs whole.
TEST_F(MeansimWindow, RunMenuPausesStepsAndStopsARun) {
  QStringList bar;
  for (QAction* a : form->menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"&File", "&Run", "E&xport", "&View", "&Population", "&Help"}));
  QStringList items;
  for (QAction* a : form->runMenu->actions())
    items << a->text() + u'\t' + a->shortcut().toString(QKeySequence::PortableText);
  EXPECT_EQ(items, (QStringList{"&Pause\tCtrl+P", "S&tep\tCtrl+Right", "&Stop\tEsc", "\t",
                                "&Faster\tCtrl++", "S&lower\tCtrl+-", "Spee&d\t", "\t",
                                "&Repeat last run\tCtrl+R", "Run &with seed...\t",
                                "&Add 500 more samples\t", "Copy run s&eed\t"}));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_R, Qt::AltModifier);
  EXPECT_EVENTUALLY(form->runMenu->isVisible());
  QTest::keyClick(form->runMenu, Qt::Key_Escape);
  EXPECT_EVENTUALLY(!form->runMenu->isVisible());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

  QWindow* window = form->windowHandle();
  QStringList counted;
  QImage sampleAtStep;
  RunScript script;
  script.then([&] { QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier); })
      .then([&] {
        counted << form->samplesDrawnBox->text();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1 (paused)"));
        QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
      })
      .then([&] {
        counted << form->samplesDrawnBox->text();
        QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
      })
      .then([&] {
        counted << form->samplesDrawnBox->text();
        sampleAtStep = imageOf(form->sampleChart->canvas());
        QTest::keyClick(window, Qt::Key_Escape);
      });
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EQ(counted, (QStringList{"1", "2", "3"}));
  EXPECT_EQ(form->samplesDrawnBox->text(), QStringLiteral("3"));
  EXPECT_EQ(imageOf(form->sampleChart->canvas()), sampleAtStep);
  EXPECT_EQ(form->shownSamples(), 0);  // the distribution is first drawn at sample 20
  EXPECT_TRUE(form->notes->toPlainText().isEmpty());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
  EXPECT_FALSE(form->runControls->stopAction->isEnabled());

  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EQ(form->samplesDrawnBox->text(), QStringLiteral("500"));
  EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("Normal End of Job\n"));
}

TEST_F(MeansimWindow, EndLineFollowsTypedTextOnItsOwnLine) {
  struct Case { QString typed, after; };
  const Case cases[] = {{"", "Normal End of Job\n"},
                        {"note\n", "note\nNormal End of Job\n"},
                        {"note", "note\nNormal End of Job"}};
  for (const Case& c : cases) {
    form->notes->setPlainText(c.typed);
    MainWindow::appendLine(form->notes, QStringLiteral("Normal End of Job"));
    EXPECT_EQ(form->notes->toPlainText(), c.after) << c.typed.toStdString();
  }
}

TEST_F(MeansimWindow, EnterClosesTheWindowExceptInTheMemo) {
  form->notes->setFocus();
  QTest::keyClicks(form->notes, QStringLiteral("a"));
  QTest::keyClick(form->notes, Qt::Key_Return);
  QTest::keyClicks(form->notes, QStringLiteral("b"));
  EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("a\nb"));
  EXPECT_TRUE(form->isVisible());
  driver.then([](QWidget* box) {  // the typed notes go unsaved
    QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
  });
  form->newAction->trigger();  // then no notes to ask about
  EXPECT_TRUE(form->notes->toPlainText().isEmpty());
  for (QWidget* w : std::initializer_list<QWidget*>{form->samplesDrawnBox, form->sampleSizeGroup->item(1),
                                                    form->calendar->focusProxy()
                                                        ? form->calendar->focusProxy()
                                                        : form->calendar}) {
    form->show();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible()) << w->metaObject()->className();
  }
}

TEST_F(MeansimWindow, OpenLoadsNotesWithAnyLineEndsAndCancelKeepsTheMemo) {
  const QString lf = dir.filePath(QStringLiteral("lf.txt"));
  const QString crlf = dir.filePath(QStringLiteral("crlf.txt"));
  writeBytes(lf, "first\nsecond\n\rthird\rfourth");
  writeBytes(crlf, "first\r\nsecond\r\nthird\r\nfourth");
  form->notes->setPlainText(QStringLiteral("kept"));
  driver.then(DialogDriver::pressKey(Qt::Key_Escape));
  menu(form->openAction, 'O');
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("kept"));
  driver.then(DialogDriver::chooseFile(lf));
  menu(form->openAction, 'O');
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  const QString fromLf = form->notes->toPlainText();
  EXPECT_EQ(fromLf, QStringLiteral("first\nsecond\nthird\nfourth"));
  driver.then(DialogDriver::chooseFile(crlf));
  menu(form->openAction);
  EXPECT_EQ(form->notes->toPlainText(), fromLf);
  EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(MeansimWindow, OddNotesOpenWholeAndSaveBackByteForByte) {
  // 4 MiB exactly, the most the text area takes: 65536 lines of 64 bytes.
  const QByteArray line = QByteArray(62, 'x') + "\r\n";
  const QByteArray atLimit = line.repeated(kTextAreaLimit / line.size());
  ASSERT_EQ(atLimit.size(), kTextAreaLimit);
  const QByteArray controls("a\0b\x01\x7f\r\n\0\r\n\t\x1b" "end", 14);
  struct Case { const char* what; QByteArray bytes; QString memo; };
  const Case cases[] = {
      {"empty file", QByteArray(), QString()},
      {"NULs and control bytes", controls,
       QString::fromLatin1(QByteArray(controls).replace("\r\n", "\n"))},
      {"exactly at the size limit", atLimit,
       QString::fromLatin1(QByteArray(atLimit).replace("\r\n", "\n"))},
  };
  const QString in = dir.filePath(QStringLiteral("in.txt"));
  const QString out = dir.filePath(QStringLiteral("out.txt"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(in, c.bytes);
    form->notes->setPlainText(QStringLiteral("old"));
    driver.then(DialogDriver::chooseFile(in));
    menu(form->openAction);
    EXPECT_EQ(form->notes->toPlainText(), c.memo);
    driver.then(DialogDriver::chooseFile(out));
    menu(form->saveAsAction);
    EXPECT_EQ(fileBytes(out), c.bytes);
  }
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join('|').toStdString();
}

TEST_F(MeansimWindow, OpenFailuresShowTheirTextsAndKeepTheMemo) {
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  const QString big = dir.filePath(QStringLiteral("big.txt"));
  writeBytes(big, QByteArray(kTextAreaLimit + 1, 'x'));
  // A line longer than the text area takes, in a file within its size.
  const QString longLine = dir.filePath(QStringLiteral("longline.txt"));
  writeBytes(longLine, "a\r\n" + QByteArray(kTextAreaLineLimit + 1, 'x') + "\r\nz");
  struct Case { QString chosen, message; };
  const Case cases[] = {
      {missing, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(missing)},
      {big, QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました")},
      {longLine, QStringLiteral("ファイル %1 には 16384 文字を超える行があるため、メモに読み込めません")
                     .arg(longLine)},
  };
  form->notes->setPlainText(QStringLiteral("kept"));
  for (const Case& c : cases) {
    QString shown;
    driver.then(DialogDriver::chooseFile(c.chosen));
    driver.then([&](QWidget* box) {
      shown = DialogDriver::textOf(box);
      DialogDriver::pressKey(Qt::Key_Return)(box);
    });
    menu(form->openAction);
    EXPECT_EVENTUALLY(driver.pending() == 0u);
    EXPECT_EQ(shown, c.message);
    EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("kept"));
  }
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join('|').toStdString();
}

TEST_F(MeansimWindow, SaveAsWritesCrLfToTheWholeChosenName) {
  const QString target = dir.filePath(QStringLiteral("notes.txt"));
  form->notes->setPlainText(QStringLiteral("日本語\nline two\n"));
  driver.then(DialogDriver::chooseFile(target));
  menu(form->saveAsAction, 'A');
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  EXPECT_EQ(fileBytes(target), QStringLiteral("日本語\r\nline two\r\n").toUtf8());
  // Saving an empty text area writes an empty file over the old one.
  form->newAction->trigger();
  EXPECT_TRUE(form->notes->toPlainText().isEmpty());
  driver.then(DialogDriver::chooseFile(target));
  menu(form->saveAsAction);
  EXPECT_EQ(QFileInfo(target).size(), 0);
  // A 70-character name is used whole.
  const QString longName = pathOfLength(dir, 70);
  form->notes->setPlainText(QStringLiteral("x"));
  driver.then(DialogDriver::chooseFile(longName));
  menu(form->saveAsAction);
  EXPECT_EQ(fileBytes(longName), QByteArray("x"));
  EXPECT_FALSE(QFileInfo::exists(longName.left(50)));
  // Cancel writes nothing.
  driver.then(DialogDriver::pressKey(Qt::Key_Escape));
  menu(form->saveAsAction);
  EXPECT_EQ(fileBytes(target), QByteArray());
  EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(MeansimWindow, AFailedSaveLeavesTheOldFileWhole) {
  const QString target = dir.filePath(QStringLiteral("notes.txt"));
  writeBytes(target, "old notes\r\n");
  form->notes->setPlainText(QString(100000, u'z'));
  // The disk refuses to grow the file past 1000 bytes half-way through the save.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  QString shown;
  driver.then(DialogDriver::chooseFile(target));
  driver.then([&](QWidget* box) {
    shown = DialogDriver::textOf(box);
    DialogDriver::pressKey(Qt::Key_Return)(box);
  });
  menu(form->saveAsAction);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(shown, QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(target));
  EXPECT_EQ(fileBytes(target), QByteArray("old notes\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.txt"});  // no leftovers
  // A folder that does not exist.
  const QString nowhere = dir.filePath(QStringLiteral("none/notes.txt"));
  driver.then(DialogDriver::chooseFile(nowhere));
  driver.then([&](QWidget* box) {
    shown = DialogDriver::textOf(box);
    DialogDriver::pressKey(Qt::Key_Return)(box);
  });
  menu(form->saveAsAction);
  EXPECT_EQ(shown, QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(nowhere));
}

TEST_F(MeansimWindow, SaveWritesTheFixedNotesFile) {
  // The fixed name is e:\class\St971Memo.txt, on this system under /mnt/e/class.
  const bool hadDrive = QFileInfo::exists(QStringLiteral("/mnt/e"));
  form->notes->setPlainText(QString());
  MainWindow::appendLine(form->notes, QStringLiteral("Normal End of Job"));
  if (!QFileInfo::exists(QStringLiteral("/mnt/e/class"))) {
    QString shown;
    driver.then([&](QWidget* box) {
      shown = DialogDriver::textOf(box);
      DialogDriver::pressKey(Qt::Key_Return)(box);
    });
    menu(form->saveAction, 'S');
    EXPECT_EVENTUALLY(driver.pending() == 0u);
    EXPECT_EQ(shown, QStringLiteral("ﾌｧｲﾙ e:\\class\\St971Memo.txt を作成できません"));
    if (hadDrive || !QDir().mkpath(QStringLiteral("/mnt/e/class"))) return;  // cannot set up the drive here
  }
  const QString path = QStringLiteral("/mnt/e/class/St971Memo.txt");
  const QByteArray previous = fileBytes(path);
  menu(form->saveAction, 'S');
  EXPECT_EQ(fileBytes(path), QByteArray("Normal End of Job\r\n"));
  if (!hadDrive) QDir(QStringLiteral("/mnt/e")).removeRecursively();
  else if (previous != "<missing>") writeBytes(path, previous);
  EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(MeansimWindow, LoadImageTakesBitmapsOnly) {
  const QImage logo = form->logo->picture();
  QImage red(20, 10, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString bmp = dir.filePath(QStringLiteral("red.bmp"));
  ASSERT_TRUE(red.save(bmp, "BMP"));
  const QString ico = dir.filePath(QStringLiteral("logo.ico"));
  writeBytes(ico, QByteArray("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14) + QByteArray(300, '\0'));
  const QString shortFile = dir.filePath(QStringLiteral("short.bmp"));
  writeBytes(shortFile, "BM12345");
  const QString empty = dir.filePath(QStringLiteral("empty.bmp"));
  writeBytes(empty, "");
  struct Case { QString chosen, message; bool blank; };
  const Case failures[] = {
      {ico, QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です"), false},
      {shortFile, QStringLiteral("ｽﾄﾘｰﾑからの読み込みｴﾗｰ"), false},
      {dir.filePath("missing.bmp"), QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(dir.filePath("missing.bmp")), false},
  };
  for (const Case& c : failures) {
    QString shown;
    driver.then(DialogDriver::chooseFile(c.chosen));
    driver.then([&](QWidget* box) {
      shown = DialogDriver::textOf(box);
      DialogDriver::pressKey(Qt::Key_Return)(box);
    });
    menu(form->loadPictureAction);
    EXPECT_EVENTUALLY(driver.pending() == 0u);
    EXPECT_EQ(shown, c.message);
    EXPECT_EQ(form->logo->picture(), logo);
  }
  driver.then(DialogDriver::chooseFile(bmp));
  menu(form->loadPictureAction);
  EXPECT_EQ(form->logo->picture().size(), QSize(20, 10));
  driver.then(DialogDriver::chooseFile(empty));
  menu(form->loadPictureAction);
  EXPECT_TRUE(form->logo->picture().isNull());  // blank, and no message
  // A 110-character name is used whole, not cut to its first 100.
  const QString longName = pathOfLength(dir, 110);
  ASSERT_TRUE(red.save(longName, "BMP"));
  ASSERT_TRUE(red.scaled(5, 5).save(longName.left(100), "BMP"));
  form->logo->setPicture(logo);
  driver.then(DialogDriver::chooseFile(longName));
  menu(form->loadPictureAction);
  EXPECT_EQ(form->logo->picture().size(), QSize(20, 10));
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join('|').toStdString();
  EXPECT_EQ(MainWindow::pictureFilters().first(), QStringLiteral("すべてのﾌｧｲﾙ (*.bmp;*.ico;*.emf;*.wmf)"));
}

TEST_F(MeansimWindow, ExitAndEndCloseWithoutAsking) {
  form->notes->setPlainText(QStringLiteral("unsaved"));
  menu(form->exitAction, 'x');
  EXPECT_FALSE(form->isVisible());
  form->show();
  QTest::mouseClick(form->endButton, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(driver.seen().isEmpty());
}

TEST_F(MeansimWindow, LongNamesAreUsedWhole) {
  // Cut to 50 characters, the name would name no file.
  const QString longName = pathOfLength(dir, 60);
  writeBytes(longName, "whole\r\n");
  driver.then(DialogDriver::chooseFile(longName));
  menu(form->openAction);
  EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("whole\n"));
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join('|').toStdString();
}

// The largest notes the text area takes open in about a second and keep it
// responsive: 4 MiB of short lines, and 4 MiB of the longest lines. The
// bounds hold on a busy machine under the sanitizers; the figures of a run
// are printed.
TEST_F(MeansimWindow, NotesAtTheLimitsOpenFastAndStayResponsive) {
  const QByteArray shortLine = QByteArray(62, 'x') + "\r\n";
  const QByteArray longLine = QByteArray(kTextAreaLineLimit, 'y') + "\r\n";
  const QString path = dir.filePath(QStringLiteral("large.txt"));
  for (const QByteArray& line : {shortLine, longLine}) {
    SCOPED_TRACE(line.size());
    writeBytes(path, line.repeated(kTextAreaLimit / line.size()));
    QElapsedTimer timer;
    qint64 loadMs = -1;
    if (form->notesChanged())  // the key typed into the last file: not kept
      driver.then([](QWidget* box) {
        QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
      });
    auto choose = DialogDriver::chooseFile(path);
    driver.then([&timer, choose](QWidget* dialog) {
      timer.start();  // from the user's Enter in the dialog
      choose(dialog);
    });
    const auto shown = QObject::connect(form->notes, &QPlainTextEdit::textChanged, form.get(),
                               [&] { loadMs = timer.elapsed(); });
    menu(form->openAction);
    QObject::disconnect(shown);
    ASSERT_EQ(form->notes->document()->blockCount(), kTextAreaLimit / line.size() + 1);
    EXPECT_GE(loadMs, 0);
    // Under a second on a quiet machine; a slow layout of the text would take
    // many times that.
    EXPECT_LT(loadMs, 5000);
    // A key in the middle of the text shows at once.
    form->notes->setFocus();
    const int middleLine = form->notes->document()->blockCount() / 2;
    QTextCursor middle(form->notes->document()->findBlockByNumber(middleLine));
    middle.movePosition(QTextCursor::EndOfBlock);
    form->notes->setTextCursor(middle);
    timer.restart();
    QTest::keyClick(form->notes, Qt::Key_A);
    form->notes->viewport()->repaint();
    const qint64 keyMs = timer.elapsed();
    // A few milliseconds for short lines and under a fifth of a second for
    // the longest ones, even under the sanitizers on a busy machine; laying
    // the whole text out again for a key would take about as long as opening it.
    EXPECT_LT(keyMs, 1000);
    std::fprintf(stderr, "lines of %d bytes: open %lld ms, key %lld ms\n", int(line.size()),
                 static_cast<long long>(loadMs), static_cast<long long>(keyMs));
    EXPECT_TRUE(form->notes->document()->findBlockByNumber(middleLine).text().endsWith(u'a'));
  }
  driver.then([](QWidget* box) {
    QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
  });
  menu(form->newAction);
  EXPECT_TRUE(form->notes->toPlainText().isEmpty());
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join('|').toStdString();
}

TEST_F(MeansimWindow, TabAndShiftTabLeaveTheNotes) {
  // From Start, Tab goes once round all the controls, the notes among them.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->startButton->setFocus();
  int inNotes = 0, presses = 0;
  do {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == form->notes) ++inNotes;
  } while (QApplication::focusWidget() != form->startButton && ++presses < 40);
  EXPECT_LT(presses, 40) << "Tab did not come back to Start";
  EXPECT_EQ(inNotes, 1);
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    form->notes->setFocus();
    QTest::keyClick(form->notes, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_NE(QApplication::focusWidget(), form->notes) << key;
  }
  EXPECT_TRUE(form->notes->toPlainText().isEmpty());
}

TEST_F(MeansimWindow, TheDefaultRingIsOnTheButtonEnterPresses) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  struct Case { QWidget* focus; QPushButton* ring; };
  const Case cases[] = {{form->startButton, form->startButton},
                        {form->samplesDrawnBox, form->endButton},
                        {form->sampleSizeGroup->item(1), form->endButton},
                        {form->notes, nullptr},
                        {form->endButton, form->endButton}};
  for (const Case& c : cases) {
    c.focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), c.focus);
    const std::string focus = c.focus->objectName().toStdString();
    EXPECT_EQ(form->startButton->isDefault(), c.ring == form->startButton) << focus;
    EXPECT_EQ(form->endButton->isDefault(), c.ring == form->endButton) << focus;
  }
  // Enter in the File menu chooses its item (New), not End.
  form->notes->setPlainText(QStringLiteral("cleared by New"));
  form->startButton->setFocus();
  QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
  EXPECT_EVENTUALLY(form->fileMenu->isVisible());
  QTest::keyClick(form->fileMenu, Qt::Key_Down);
  if (form->fileMenu->activeAction() != form->newAction)
    QTest::keyClick(form->fileMenu, Qt::Key_Up);
  ASSERT_EQ(form->fileMenu->activeAction(), form->newAction);
  QTest::keyClick(form->fileMenu, Qt::Key_Return);
  EXPECT_EVENTUALLY(form->notes->toPlainText().isEmpty());
  EXPECT_TRUE(form->isVisible());
  // Enter on the focused Start runs (and closes nothing).
  form->repetitionsGroup->item(0)->click();
  form->startButton->setFocus();
  QTest::keyClick(form->startButton, Qt::Key_Return);
  EXPECT_EQ(form->samplesDrawnBox->text(), QStringLiteral("100"));
  EXPECT_TRUE(form->isVisible());
}

// Closing with notes changed since the last New, Open or Save asks Yes / No /
// Cancel; with none it closes at once. A run's end line is no change.
TEST_F(MeansimWindow, ClosingWithChangedNotesAsksToSaveThem) {
  QApplication::setQuitOnLastWindowClosed(false);
  const QString opened = dir.filePath(QStringLiteral("opened.txt"));
  const QString fixedFile = localPath(MainWindow::notesFilePath);
  const QByteArray fixedBefore = fileBytes(fixedFile);
  auto answer = [this](QMessageBox::StandardButton button, QString* text) {
    driver.then([button, text](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      ASSERT_NE(box, nullptr);
      *text = box->text();
      QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
  };
  auto typeNote = [this] {
    form->notes->setFocus();
    QTest::keyClicks(form->notes, QStringLiteral("note"));
  };
  auto reopen = [this] {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  };
  // A run alone changes nothing: End closes at once.
  form->repetitionsGroup->item(0)->click();
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  ASSERT_TRUE(form->notes->toPlainText().contains(QStringLiteral("Normal End of Job")));
  QTest::mouseClick(form->endButton, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(driver.seen().isEmpty());
  reopen();

  // Cancel stays, with the notes; so does Escape.
  QString asked;
  typeNote();
  answer(QMessageBox::Cancel, &asked);
  menu(form->exitAction);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(asked, MainWindow::saveChangesQuestion().arg(MainWindow::notesFilePath));
  EXPECT_EQ(asked, QStringLiteral("メモは変更されています。\ne:\\class\\St971Memo.txt に保存しますか?"));
  driver.then(DialogDriver::pressKey(Qt::Key_Escape));
  form->close();
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->notesChanged());

  // No closes without saving; Enter in a choice group asks too.
  answer(QMessageBox::No, &asked);
  form->sampleSizeGroup->item(1)->setFocus();
  QTest::keyClick(form->sampleSizeGroup->item(1), Qt::Key_Return);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(fileBytes(fixedFile), fixedBefore);
  reopen();

  // Yes saves to the file the notes came from, then closes. (Open asks
  // about the notes closed unsaved above first.)
  writeBytes(opened, "first\r\n");
  answer(QMessageBox::No, &asked);
  driver.then(DialogDriver::chooseFile(opened));
  menu(form->openAction);
  EXPECT_FALSE(form->notesChanged());
  form->notes->moveCursor(QTextCursor::End);
  typeNote();
  answer(QMessageBox::Yes, &asked);
  form->close();
  EXPECT_EQ(asked, MainWindow::saveChangesQuestion().arg(opened));
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(fileBytes(opened), QByteArray("first\r\nnote"));
  reopen();

  // After New, Yes saves to the fixed notes file. Where it cannot be created
  // (no drive E: here), the error is followed by Save As: cancelling it keeps
  // the window open with the notes; a chosen file takes them, and the window closes.
  form->newAction->trigger();
  typeNote();
  if (QFileInfo(fixedFile).absoluteDir().exists()) {
    answer(QMessageBox::No, &asked);
    form->close();
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join('|').toStdString();
    return;  // the fixed file can be created on this machine
  }
  const QString cannotCreate = QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(MainWindow::notesFilePath);
  answer(QMessageBox::Yes, &asked);
  driver.then(DialogDriver::pressKey(Qt::Key_Return));   // the error message
  driver.then(DialogDriver::pressKey(Qt::Key_Escape));   // Save As, cancelled
  const auto seenBefore = driver.seen().size();
  form->close();
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  EXPECT_EQ(driver.seen().mid(seenBefore + 1, 1), QStringList{cannotCreate});
  EXPECT_EQ(driver.seen().size(), seenBefore + 3);  // the question, the error, Save As
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->notesChanged());
  const QString kept = dir.filePath(QStringLiteral("kept.txt"));
  answer(QMessageBox::Yes, &asked);
  driver.then(DialogDriver::pressKey(Qt::Key_Return));
  driver.then(DialogDriver::chooseFile(kept));
  form->close();
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(fileBytes(kept), QByteArray("note"));
  EXPECT_FALSE(form->notesChanged());
  EXPECT_EQ(form->notesFile(), kept);
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join('|').toStdString();
}

// File > New and File > Open ask the same question before changed notes go:
// Yes saves them and goes on, No goes on, Cancel leaves the notes as they are
// (and Open shows no file dialog).
TEST_F(MeansimWindow, NewAndOpenAskBeforeChangedNotesGo) {
  const QString opened = dir.filePath(QStringLiteral("opened.txt"));
  const QString other = dir.filePath(QStringLiteral("other.txt"));
  writeBytes(other, "other\r\n");
  struct Case { QAction* action; QMessageBox::StandardButton answer; QByteArray fileAfter; QString notesAfter; };
  const Case cases[] = {
      {form->newAction, QMessageBox::Yes, "first\r\nnote", ""},
      {form->newAction, QMessageBox::No, "first\r\n", ""},
      {form->newAction, QMessageBox::Cancel, "first\r\n", "first\nnote"},
      {form->openAction, QMessageBox::Yes, "first\r\nnote", "other\n"},
      {form->openAction, QMessageBox::No, "first\r\n", "other\n"},
      {form->openAction, QMessageBox::Cancel, "first\r\n", "first\nnote"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action->text().toStdString() + " " + std::to_string(c.answer));
    form->notes->setPlainText(QString());  // nothing to ask about before the Open
    writeBytes(opened, "first\r\n");
    driver.then(DialogDriver::chooseFile(opened));
    menu(form->openAction);
    ASSERT_FALSE(form->notesChanged());
    form->notes->moveCursor(QTextCursor::End);
    form->notes->setFocus();
    QTest::keyClicks(form->notes, QStringLiteral("note"));
    ASSERT_TRUE(form->notesChanged());
    QString asked;
    driver.then([&](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      ASSERT_NE(box, nullptr);
      asked = box->text();
      QTest::mouseClick(box->button(c.answer), Qt::LeftButton);
    });
    const bool goesOn = c.answer != QMessageBox::Cancel;
    if (goesOn && c.action == form->openAction) driver.then(DialogDriver::chooseFile(other));
    menu(c.action);
    EXPECT_EQ(asked, MainWindow::saveChangesQuestion().arg(opened));
    EXPECT_EQ(fileBytes(opened), c.fileAfter);
    EXPECT_EQ(form->notes->toPlainText(), c.notesAfter);
    EXPECT_EQ(form->notesChanged(), !goesOn);
    EXPECT_EQ(form->notesFile(), goesOn ? (c.action == form->openAction ? other : MainWindow::notesFilePath)
                                        : opened);
    // Cancel brings nothing else up: no file dialog waits behind the question.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join('|').toStdString();
}

// Where the notes' own file cannot be written before they go (its folder has
// gone), the error is followed by Save As: a chosen file keeps the notes and
// the action goes on; cancelling Save As cancels the action.
TEST_F(MeansimWindow, AFailedSaveBeforeNotesGoOffersSaveAs) {
  const QString gone = dir.filePath(QStringLiteral("gone"));
  const QString opened = gone + QStringLiteral("/opened.txt");
  const QString rescued = dir.filePath(QStringLiteral("rescued.txt"));
  const QString other = dir.filePath(QStringLiteral("other.txt"));
  writeBytes(other, "other");
  struct Case { QAction* action; bool chooseAFile; QString notesAfter; };
  const Case cases[] = {
      {form->newAction, false, "first\nnote"},
      {form->openAction, false, "first\nnote"},
      {form->newAction, true, ""},
      {form->openAction, true, "other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action->text().toStdString() + (c.chooseAFile ? " saved as" : " cancelled"));
    QFile::remove(rescued);
    ASSERT_TRUE(QDir().mkpath(gone));
    form->notes->setPlainText(QString());  // nothing to ask about before the Open
    writeBytes(opened, "first\r\n");
    driver.then(DialogDriver::chooseFile(opened));
    menu(form->openAction);
    form->notes->moveCursor(QTextCursor::End);
    form->notes->setFocus();
    QTest::keyClicks(form->notes, QStringLiteral("note"));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    QString error;
    driver.then([](QWidget* box) {
      QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes), Qt::LeftButton);
    });
    driver.then([&](QWidget* box) {
      error = DialogDriver::textOf(box);
      DialogDriver::pressKey(Qt::Key_Return)(box);
    });
    if (!c.chooseAFile) {
      driver.then(DialogDriver::pressKey(Qt::Key_Escape));
    } else {
      driver.then(DialogDriver::chooseFile(rescued));
      if (c.action == form->openAction) driver.then(DialogDriver::chooseFile(other));
    }
    menu(c.action);
    EXPECT_EQ(error, QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(opened));
    EXPECT_EQ(form->notes->toPlainText(), c.notesAfter);
    EXPECT_EQ(form->notesChanged(), !c.chooseAFile);
    EXPECT_EQ(fileBytes(rescued), c.chooseAFile ? QByteArray("first\r\nnote") : QByteArray("<missing>"));
  }
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join('|').toStdString();
}

// A paste of a clipboard that holds nothing (a fresh X session where nothing
// was copied) leaves the notes as they are, by either key.
TEST_F(MeansimWindow, APasteOfAnEmptyClipboardKeepsTheNotes) {
  form->notes->setPlainText(QStringLiteral("kept"));
  form->notes->moveCursor(QTextCursor::End);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->notes->setFocus();
  for (auto [key, mods] : {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(form->windowHandle(), key, mods);
    EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("kept")) << key;
    EXPECT_FALSE(form->notesChanged()) << key;
  }
  QGuiApplication::clipboard()->clear();
}

// A file that no encoding reads whole opens with a warning and is saved back
// over its own name only when the user says so.
TEST_F(MeansimWindow, UnreadableNotesAreNotSavedOverWithoutAsking) {
  const QString path = dir.filePath(QStringLiteral("broken.txt"));
  const QByteArray broken("ok \xFF\xFE\x80 end", 10);
  writeBytes(path, broken);
  QString warning;
  driver.then(DialogDriver::chooseFile(path));
  driver.then([&](QWidget* box) {
    warning = DialogDriver::textOf(box);
    DialogDriver::pressKey(Qt::Key_Return)(box);
  });
  menu(form->openAction);
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  EXPECT_EQ(warning, MainWindow::unreadableWarning().arg(path));
  EXPECT_TRUE(form->notes->toPlainText().contains(QChar(0xFFFD)));
  // Save As onto it asks: No leaves the file alone.
  driver.then(DialogDriver::chooseFile(path)).then(DialogDriver::pressKey(Qt::Key_Escape));
  menu(form->saveAsAction);
  EXPECT_EQ(driver.seen().last(), MainWindow::overwriteUnreadableQuestion().arg(path));
  EXPECT_EQ(fileBytes(path), broken);
  // Yes writes it.
  driver.then(DialogDriver::chooseFile(path)).then([](QWidget* dialog) {
    QTest::mouseClick(qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Yes), Qt::LeftButton);
  });
  menu(form->saveAsAction);
  EXPECT_EQ(fileBytes(path), form->notes->toPlainText().toUtf8());
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join('|').toStdString();
}

TEST_F(MeansimWindow, TheHeadingIsInTheHeaviestWeight) {
  EXPECT_EQ(form->heading->font().weight(), QFont::Black);
  EXPECT_GE(QFontInfo(form->heading->font()).weight(), QFont::Bold);
  EXPECT_EQ(form->heading->font().pixelSize(), 19);
}

// Closes the window during a run of 500 samples (by the window system, at the
// run's first entry into the event loop), with the notes unchanged or changed
// since they were saved to `notesPath`, answering the save question with
// `answer` on its window, as a user does; then tells what happened on
// standard error and ends with the status of the event loop.
namespace {
[[noreturn]] void closeDuringRun(bool changed, QMessageBox::StandardButton answer, const QString& notesPath) {
  MainWindow form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) std::exit(4);
  DialogDriver driver;
  if (changed) {
    form.notes->setPlainText(QStringLiteral("saved"));
    driver.then(DialogDriver::chooseFile(notesPath));
    form.saveNotesAs();
    form.notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(form.notes, QStringLiteral(" and typed"));
  }
  int asked = 0, atQuestion = -1, afterWaiting = -1;
  driver.then([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box) return;
    ++asked;
    atQuestion = form.samplesDrawnBox->text().toInt();
    QTest::qWait(100);  // the run holds still meanwhile
    afterWaiting = form.samplesDrawnBox->text().toInt();
    QWindow* window = box->windowHandle();
    if (answer == QMessageBox::Cancel) {
      QTest::keyClick(window, Qt::Key_Escape);
    } else {
      QAbstractButton* button = box->button(answer);
      QTest::mouseClick(window, Qt::LeftButton, {}, button->mapTo(box, button->rect().center()));
    }
  });
  RunScript script;
  script.then([&] { form.windowHandle()->close(); });
  form.repetitionsGroup->item(1)->click();  // 500 samples
  bool started = false;
  QTimer idle;
  QObject::connect(&idle, &QTimer::timeout, [&] {
    if (started && !runInProgress()) QCoreApplication::exit(0);  // the run went on to its end
  });
  idle.start(5);
  QTimer::singleShot(0, &form, [&] {
    started = true;
    QTest::mouseClick(form.startButton, Qt::LeftButton);
  });
  QTimer::singleShot(30000, [] { QCoreApplication::exit(3); });  // never hang
  const int status = QApplication::exec();
  const int sample = form.samplesDrawnBox->text().toInt();
  QFile file(notesPath);
  const QByteArray saved = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  std::fprintf(stderr, "status %d, asked %d, held %d, run %s, end line %d, window %s, file '%s'\n",
               status, asked, int(asked > 0 && atQuestion > 0 && atQuestion == afterWaiting),
               sample == 500 ? "whole" : sample > 0 ? "stopped" : "none",
               int(form.notes->toPlainText().contains(QStringLiteral("Normal End of Job"))),
               form.isVisible() ? "open" : "closed", saved.constData());
  std::exit(status);
}
}  // namespace

// Closing during a run: with unchanged notes the program ends at once, and
// the run stops where it is; with changed notes the run holds still while the
// question is open: Yes (after saving) and No end the program, Cancel lets
// the run go on to its end with the window open. Each in a process of its own.
TEST(MeansimDeathTest, ClosingDuringARunAsksAboutChangedNotes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("notes.txt"));
  struct Case { bool changed; QMessageBox::StandardButton answer; const char* told; };
  const Case cases[] = {
      {false, QMessageBox::NoButton,
       "status 0, asked 0, held 0, run stopped, end line 0, window closed, file ''"},
      {true, QMessageBox::Yes,
       "status 0, asked 1, held 1, run stopped, end line 0, window closed, file 'saved and typed'"},
      {true, QMessageBox::No, "status 0, asked 1, held 1, run stopped, end line 0, window closed, file 'saved'"},
      {true, QMessageBox::Cancel, "status 0, asked 1, held 1, run whole, end line 1, window open, file 'saved'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    EXPECT_EXIT(closeDuringRun(c.changed, c.answer, path), ::testing::ExitedWithCode(0), c.told);
  }
}

// Closing the window during a run ends the program at once with status 0;
// the run stops where it is. Run in a process of its own, with real pauses
// so that the run lasts more than a second. (How soon is measured by
// bench/run-pacing; here a loose bound holds on a busy machine too.)
TEST(MeansimDeathTest, ClosingDuringARunEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setPauseScale(1);
        MainWindow form;
        form.show();
        QElapsedTimer sinceClose;
        QTimer::singleShot(0, &form, [&] {
          QTimer::singleShot(300, &form, [&] {
            sinceClose.start();
            form.close();
          });
          QTest::mouseClick(form.startButton, Qt::LeftButton);
        });
        QTimer::singleShot(30000, [] { QCoreApplication::exit(3); });  // never hang
        const int status = QApplication::exec();
        const qint64 ms = sinceClose.elapsed();
        const int sample = form.samplesDrawnBox->text().toInt();
        const bool ended = form.notes->toPlainText().contains(QStringLiteral("Normal End of Job"));
        std::fprintf(stderr, "status %d, %lld ms after the close, at sample %d, end line %d\n",
                     status, static_cast<long long>(ms), sample, int(ended));
        std::exit(status == 0 && ms < 1000 && sample > 0 && sample < 500 && !ended && !form.isVisible()
                      ? 0
                      : 1);
      },
      ::testing::ExitedWithCode(0), "status 0");
}

// ------------------------------------------------------ run control by mouse

// During a run and while it is paused, the Run menu opens from the menu bar
// by mouse: Pause, Step, Faster and Stop act at once (the title names the
// speed beside the pause). The other menus open too, with every item
// disabled, even those a menu brings up to date as it opens (Export), and
// Esc closes a menu without stopping the run. After the run the items are
// enabled again; a new window starts at the normal speed.
TEST_F(MeansimWindow, TheRunMenuActsByMouseDuringARunAndWhilePaused) {
  using namespace run_menus;
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  RunControls* rc = form->runControls;
  QMenuBar* bar = form->menuBar();
  // A run first, so that Repeat and Save data have something to act on.
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  QCoreApplication::processEvents();  // the export's items follow the run's end
  const QStringList enabledBefore = enabledItemsBesidesRunControl(bar);
  ASSERT_TRUE(enabledBefore.contains(QStringLiteral("&New")));
  ASSERT_TRUE(enabledBefore.contains(QStringLiteral("Sa&ve data...")));
  form->notes->clear();

  QStringList counted, titles, enabledDuring;
  RunScript script;
  script.then([&] { choose(bar, form->runMenu, rc->pauseAction); })
      .then([&] {
        counted << form->samplesDrawnBox->text();
        titles << form->windowTitle();
        choose(bar, form->runMenu, rc->stepAction);
      })
      .then([&] {
        counted << form->samplesDrawnBox->text();
        choose(bar, form->runMenu, rc->fasterAction);
      })
      .then([&] {
        titles << form->windowTitle();
        clickTitle(bar, form->exportMenu);
      })
      .then([&] {
        EXPECT_TRUE(form->exportMenu->isVisible());
        enabledDuring << enabledItemsBesidesRunControl(bar);
        // Esc closes the menu; the run stays paused.
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
      })
      .then([&] {
        EXPECT_FALSE(form->exportMenu->isVisible());
        clickTitle(bar, form->fileMenu);
      })
      .then([&] {
        enabledDuring << enabledItemsBesidesRunControl(bar);
        // A disabled item does nothing.
        clickItem(form->fileMenu, form->exitAction);
      })
      .then([&] {
        EXPECT_TRUE(form->isVisible());
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
      })
      .then([&] {
        EXPECT_FALSE(form->fileMenu->isVisible());
        EXPECT_TRUE(runPaused());
        counted << form->samplesDrawnBox->text();
        // Resumed and stopped before it goes on.
        choose(bar, form->runMenu, rc->pauseAction);
        titles << form->windowTitle();
        choose(bar, form->runMenu, rc->stopAction);
      });
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EQ(script.pending(), 0u);
  EXPECT_EQ(counted.join(u',').toStdString(), "1,2,2");
  EXPECT_EQ(titles.join(u',').toStdString(), "Form1 (paused),Form1 (2x, paused),Form1 (2x)");
  EXPECT_TRUE(enabledDuring.isEmpty()) << enabledDuring.join(u' ').toStdString();
  EXPECT_EQ(form->samplesDrawnBox->text(), QStringLiteral("2"));
  EXPECT_TRUE(form->notes->toPlainText().isEmpty());  // stopped: no end line
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1 (2x)"));
  // (Repeat names the seed of the stopped run now; no samples are added to
  // the picture of a stopped run.)
  QStringList enabledAfter = enabledBefore;
  ASSERT_EQ(enabledAfter.removeAll(QStringLiteral("&Add 500 more samples")), 1);
  EXPECT_EQ(enabledItemsBesidesRunControl(bar).size(), enabledAfter.size());
  QCoreApplication::processEvents();
  EXPECT_EQ(enabledItemsBesidesRunControl(bar).size(), enabledAfter.size());
  EXPECT_FALSE(rc->stopAction->isEnabled());

  // The next start runs at the normal speed, and says nothing of it.
  form = std::make_unique<MainWindow>();
  EXPECT_EQ(runSpeed(), Speed::Normal);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
}
