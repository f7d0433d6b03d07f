// The window's extras: repeat by seed, the data file, the chart's theory and
// scales, the settings form and help. Each test starts from settings of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>
#include <QHelpEvent>

#include "battlesim/desktop/main_window.h"
#include "battlesim/desktop/settings_dialog.h"
#include "battlesim/core/theory.h"
#include "tests/common/dialog_driver.h"
#include "tests/common/wait.h"
#include "tests/battlesim/desktop/fixtures.h"
#include "toolkit/desktop/language.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/run_export.h"

using namespace battlesim;
using namespace toolkit;

namespace {

class BattlesimExtras : public ::testing::Test {
 protected:
  void SetUp() override {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_TRUE(screen.width() >= 1000 && screen.height() >= 760) << "run through ctest";
    QSettings().clear();
    form = std::make_unique<MainWindow>(nullptr, QStringLiteral(BUILT_SOUND_FILE));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->setRunSeeds(RunSeeds(77));
    form->parameters().initialStrength = {{12, 9}};
    form->parameters().hitProbability = {{0.3, 0.4}};
    form->parameters().slowDown = false;
  }
  void TearDown() override {
    form.reset();
    QSettings().clear();
  }
  // Triggers an action from the event loop, with a Yes for "Start this Run?".
  void trigger(QAction* action, bool answerYes = false) {
    if (answerYes) driver.then(DialogDriver::pressKey(Qt::Key_Return));
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    EXPECT_EVENTUALLY_MS(driver.pending() == 0u, 10000);
    QCoreApplication::processEvents();
  }
  void fight() {
    driver.then(DialogDriver::pressKey(Qt::Key_Return));
    QTest::mouseClick(form->startButton, Qt::LeftButton);
    EXPECT_EQ(driver.pending(), 0u);
  }
  // The forecast of the chart's theory is fought off the user-interface
  // thread and drawn when ready.
  void waitForForecast() { EXPECT_EVENTUALLY_MS(!form->forecastPending(), 60000); }
  QImage board() const { return imageOf(form->board->canvas()); }
  QImage chartArea() const { return board().copy(30, 455, 540, 250); }

  std::unique_ptr<MainWindow> form;
  DialogDriver driver;
  QTemporaryDir dir;
};

}  // namespace

TEST_F(BattlesimExtras, ARepeatedBattleIsTheSameBattleWithItsParameters) {
  EXPECT_FALSE(form->runExport->repeatAction->isEnabled());
  fight();
  const QImage first = board();
  const RunParameters fought = form->parameters();
  const std::uint64_t seed = *form->lastRunSeed();
  EXPECT_EQ(seed, runSeed(77, 1));
  form->parameters().initialStrength = {{100, 100}};
  trigger(form->runExport->repeatAction, true);
  EXPECT_EQ(form->parameters(), fought);
  EXPECT_EQ(*form->lastRunSeed(), seed);
  EXPECT_EQ(board(), first);
  EXPECT_EQ(form->runs().runsBegun(), 1);
}

TEST_F(BattlesimExtras, TheDataFileHoldsEveryRoundFromTheStartingStrengths) {
  fight();
  const QString csv = dir.filePath(QStringLiteral("battle.csv"));
  driver.then(DialogDriver::chooseFile(csv));
  trigger(form->runExport->saveDataAction);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  const auto& rounds = form->runs().lastRecord().strengthByRound;
  ASSERT_EQ(lines.size(), static_cast<int>(rounds.size()) + 2);
  EXPECT_EQ(lines[0], QStringLiteral("seed,left,right,p_left,p_right,round,left_strength,right_strength"));
  const QString settings = QStringLiteral("%1,12,9,0.3,0.4,").arg(*form->lastRunSeed());
  EXPECT_EQ(lines[1], settings + QStringLiteral("0,12,9"));
  const QStringList last = lines.last().split(u',');
  EXPECT_EQ(last[5].toInt(), static_cast<int>(rounds.size()));
  EXPECT_TRUE(last[6] == u"0" || last[7] == u"0");
  EXPECT_EQ(last[6].toInt(), rounds.back()[Left]);
}

// A Start answered No leaves a fresh, unfought board: the data and the chart
// then show no battle either, while Repeat still fights the last one again.
TEST_F(BattlesimExtras, ADeclinedStartLeavesNoBattleToSaveOrRedraw) {
  fight();
  form->runExport->refresh();
  EXPECT_TRUE(form->runExport->saveDataAction->isEnabled());
  const QImage fought = chartArea();
  form->parameters().initialStrength = {{30, 20}};
  driver.then([](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  });
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  ASSERT_EQ(driver.pending(), 0u);
  QCoreApplication::processEvents();
  const QImage fresh = chartArea();
  EXPECT_NE(fresh, fought);
  EXPECT_TRUE(form->lastRunCsv().isEmpty());
  form->runExport->refresh();
  EXPECT_FALSE(form->runExport->saveDataAction->isEnabled());
  // Its shortcut saves nothing either.
  QStringList asked;
  form->runExport->chooseSaveFile = [&](const QString& caption, const QString&, const QString&) {
    asked << caption;
    return dir.filePath(QStringLiteral("battle.csv"));
  };
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("battle.csv"))));
  // The chart redrawn with and without the theory holds no battle's lines,
  // and its theory is that of the board's 30 against 20 (the mean of many
  // battles drawn last, in blue and red, from their strengths).
  form->theoryAction->trigger();
  waitForForecast();
  const QPoint left = toQPoint(chartPoint(0, 30)), right = toQPoint(chartPoint(0, 20));
  EXPECT_EQ(form->board->canvas().pixel(left.x(), left.y()), clBlue);
  EXPECT_EQ(form->board->canvas().pixel(right.x(), right.y()), clRed);
  form->theoryAction->trigger();
  EXPECT_EQ(chartArea(), fresh);
  // Repeat fights the last battle again, and its data is there again.
  EXPECT_TRUE(form->runExport->repeatAction->isEnabled());
  trigger(form->runExport->repeatAction, true);
  EXPECT_EQ(chartArea(), fought);
  EXPECT_FALSE(form->lastRunCsv().isEmpty());
  form->runExport->refresh();
  EXPECT_TRUE(form->runExport->saveDataAction->isEnabled());
}

TEST_F(BattlesimExtras, TheoryAndScalesComeAndGoOnTheChart) {
  fight();
  const QImage plain = chartArea();
  const QImage freeArea = board().copy(600, 325, 250, 75);
  const QImage legendArea = board().copy(toQRect(TheoryLegendBox));
  const QImage stripLeftOfPanel = board().copy(ScalesPanelLeft, 455, 10, 250);
  form->theoryAction->trigger();
  waitForForecast();
  // The legend comes with the theory: a white box right of the chart.
  EXPECT_EQ(form->board->canvas().pixel(TheoryLegendBox.left + 2, TheoryLegendBox.top + 2), clWhite);
  // The square law's first point of each side, dotted in its colour, and the
  // forecast written in the free area.
  const QPoint left = toQPoint(chartPoint(0, 12)), right = toQPoint(chartPoint(0, 9));
  EXPECT_EQ(form->board->canvas().pixel(left.x(), left.y()), clNavy);
  EXPECT_EQ(form->board->canvas().pixel(right.x(), right.y()), clMaroon);
  EXPECT_NE(board().copy(600, 325, 250, 75), freeArea);
  form->scalesAction->trigger();
  EXPECT_NE(chartArea(), plain);
  form->theoryAction->trigger();
  form->scalesAction->trigger();
  if (chartArea() != plain) {
    const QImage now = chartArea();
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x)
        if (now.pixel(x, y) != plain.pixel(x, y)) {
          ADD_FAILURE() << "differs at " << x + 30 << "," << y + 455 << " " << std::hex
                        << now.pixel(x, y) << " was " << plain.pixel(x, y);
          y = now.height();
          break;
        }
  }
  EXPECT_EQ(board().copy(600, 325, 250, 75), freeArea);
  EXPECT_EQ(board().copy(toQRect(TheoryLegendBox)), legendArea);
  EXPECT_EQ(board().copy(ScalesPanelLeft, 455, 10, 250), stripLeftOfPanel);
  // Remembered, and drawn with the next board.
  form->theoryAction->trigger();
  form.reset();
  form = std::make_unique<MainWindow>(nullptr, QStringLiteral(BUILT_SOUND_FILE));
  form->show();
  EXPECT_TRUE(form->theoryAction->isChecked());
  EXPECT_FALSE(form->scalesAction->isChecked());
  fight();
  waitForForecast();
  const QPoint start = toQPoint(chartPoint(0, 100));
  EXPECT_EQ(form->board->canvas().pixel(start.x(), start.y()), clNavy);
}

// The theory's forecast does not hold Start: the board is drawn and the
// question asked while its battles are still being fought, and it is drawn
// when they have ended, all 1,000 of them however long they last.
TEST_F(BattlesimExtras, TheForecastIsFoughtWhileStartGoesOn) {
  form->theoryAction->trigger();
  form->parameters().initialStrength = {{100, 100}};
  form->parameters().hitProbability = {{0.005, 0.005}};
  bool pendingWhenAsked = false;
  driver.then([&](QWidget* dialog) {
    pendingWhenAsked = form->forecastPending();
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  });
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  ASSERT_EQ(driver.pending(), 0u);
  EXPECT_TRUE(pendingWhenAsked);
  waitForForecast();
  EXPECT_TRUE(battlesim::testing::showsText(board(), {600, 330}, QStringLiteral("1000 battles with these settings:"), 10,
                        clWhite));
  EXPECT_EQ(form->board->canvas().pixel(TheoryLegendBox.left + 2, TheoryLegendBox.top + 2), clWhite);
}

// Resting the mouse on the board tells where the extras are.
TEST_F(BattlesimExtras, TheBoardsTooltipPointsToTheContextMenuAndF1) {
  const QString tip = form->board->toolTip();
  EXPECT_TRUE(tip.contains(QStringLiteral("Right-click"))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("F1"))) << tip.toStdString();
  const QPoint at(300, 300);  // on the field, away from the buttons
  QHelpEvent hover(QEvent::ToolTip, at, form->board->mapToGlobal(at));
  QCoreApplication::sendEvent(form->board, &hover);
  EXPECT_EVENTUALLY(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), tip);
  QToolTip::hideText();
}

TEST_F(BattlesimExtras, TheSettingsFormAppliesAllFiveAtOnce) {
  driver.then([](QWidget* dialog) {
    auto* form = qobject_cast<SettingsDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->leftStrength->text(), QStringLiteral("12"));
    for (auto [field, text] : {std::pair{form->leftStrength, "40"}, {form->rightStrength, "60"},
                               {form->leftProbability, "0.25"}, {form->rightProbability, "0"}}) {
      field->selectAll();
      QTest::keyClicks(field, QString::fromLatin1(text));
    }
    form->slowDown->setChecked(true);
    QTest::keyClick(form->rightProbability, Qt::Key_Return);
  });
  trigger(form->settingsAction);
  RunParameters expected;
  expected.initialStrength = {{40, 60}};
  expected.hitProbability = {{0.25, 0.0}};
  expected.slowDown = true;
  EXPECT_EQ(form->parameters(), expected);
}

TEST_F(BattlesimExtras, F1OpensThePageAboutTheSimulation) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_F1);
  QDialog* help = nullptr;
  EXPECT_EVENTUALLY((help = form->findChild<QDialog*>(QStringLiteral("helpDialog"))) != nullptr &&
                    help->isVisible());
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("二乗法則")));
  help->close();
}

// In English the sound file's message names the file, and End loses its katakana.
TEST_F(BattlesimExtras, EnglishTextsNameTheSoundFile) {
  form.reset();
  setInterfaceLanguage(Language::English);
  installTranslations(*qApp, QStringLiteral("battlesim"));
  driver.then(DialogDriver::pressKey(Qt::Key_Return));
  const QString sound = QStringLiteral("/nonexistent/media/bang1.WAV");
  {
    MainWindow english(nullptr, sound);
    EXPECT_EQ(english.endButton->text(), QStringLiteral("End(&C)"));
    EXPECT_EQ(english.endButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
  }
  EXPECT_EQ(driver.seen(),
            QStringList{QStringLiteral("The sound file %1 was not found. Check that the path and "
                                       "the file name are right.")
                            .arg(sound)});
  setInterfaceLanguage(Language::Japanese);
  installTranslations(*qApp, QStringLiteral("battlesim"));
  driver.then(DialogDriver::pressKey(Qt::Key_Return));
  MainWindow japanese(nullptr, sound);
  EXPECT_EQ(japanese.endButton->text(), QStringLiteral("End(&C&ｼ)"));
  EXPECT_EQ(driver.seen().last(), soundTexts::fileNotFound());
  // Back to the texts as written, as every other test sees them.
  installTranslations(*qApp, qApp->applicationName());
}
