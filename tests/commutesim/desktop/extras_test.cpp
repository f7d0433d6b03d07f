// The window's extras: repeat by seed, the data file, the charts' legend,
// capacity line and scales, help. Each test starts from settings of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>
#include <QHelpEvent>

#include "tests/common/dialog_driver.h"
#include "tests/common/wait.h"
#include "commutesim/core/charts.h"
#include "commutesim/desktop/main_window.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/run_export.h"
#include "toolkit/desktop/qt_canvas.h"

using namespace commutesim;
using namespace toolkit;

namespace {

// Each test gets a fresh window built from cleared QSettings, so options remembered by one test
// cannot reach the next; the settings are cleared again once the window is gone.
class CommutesimExtras : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings().clear();
    form = std::make_unique<MainWindow>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // With master seed 31, the first run's seed is runSeed(31, 1), which the repeat test checks.
    form->session().setSeeds(RunSeeds(31));
  }
  void TearDown() override {
    form.reset();
    QSettings().clear();
  }
  // The trigger is queued, so it runs from the event loop rather than blocking here inside a modal
  // dialog. The driver answers each dialog, the wait of up to 10 s lasts until no steps are
  // pending, and remaining events are then processed.
  void trigger(QAction* action) {
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    EXPECT_EVENTUALLY_MS(driver.pending() == 0u, 10000);
    QCoreApplication::processEvents();
  }
  void start() { QTest::mouseClick(form->startButton, Qt::LeftButton); }
  // Whole images, so charts are compared pixel for pixel.
  QImage chart(PaintBox* box) const { return imageOf(box->canvas()); }

  std::unique_ptr<MainWindow> form;
  DialogDriver driver;
  QTemporaryDir dir;
};

}  // namespace

TEST_F(CommutesimExtras, ARepeatedRunWritesTheSameLogAndDrawsTheSameCharts) {
  // Repeat stays disabled until a run exists.
  EXPECT_FALSE(form->runExport->repeatAction->isEnabled());
  form->criticalLevelGroup->item(0)->click();  // 0.1
  start();
  const QStringList log = MainWindow::lines(form->log);
  const QImage passengers = chart(form->passengerChart), preferences = chart(form->preferenceChart);
  // The 100 iteration lines plus the end-of-job line.
  ASSERT_EQ(log.size(), 101);
  form->log->clear();
  // Choosing 0.4 must not matter: Repeat runs at the last run's level, 0.1, and selects that item
  // again.
  form->criticalLevelGroup->item(3)->click();
  trigger(form->runExport->repeatAction);
  EXPECT_EQ(form->criticalLevelGroup->itemIndex(), 0);
  EXPECT_EQ(MainWindow::lines(form->log), log);
  EXPECT_EQ(chart(form->passengerChart), passengers);
  EXPECT_EQ(chart(form->preferenceChart), preferences);
  EXPECT_EQ(*form->session().lastSeed(), runSeed(31, 1));
}

TEST_F(CommutesimExtras, TheDataFileHoldsTheLoggedCountsOfEveryIteration) {
  start();
  const QStringList log = MainWindow::lines(form->log);
  const QString csv = dir.filePath(QStringLiteral("commuters.csv"));
  // The file name is queued for the save dialog before the action opens it.
  driver.then(DialogDriver::chooseFile(csv));
  trigger(form->runExport->saveDataAction);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  // The header plus one row per iteration.
  ASSERT_EQ(lines.size(), 101);
  for (int i = 1; i <= 100; ++i) {
    const QStringList f = lines[i].split(u',');
    ASSERT_EQ(f.size(), 13);
    EXPECT_EQ(f[0], QString::number(*form->session().lastSeed()));
    // No level was clicked, so the run used the level selected at start, 0.2.
    EXPECT_EQ(f[1], QStringLiteral("0.2"));
    EXPECT_EQ(f[2].toInt(), i);
    int passengers = 0;
    for (int k = 3; k < 8; ++k) passengers += f[k].toInt();
    EXPECT_EQ(passengers, 100) << i;
    // Dropping seed, level and iteration leaves the ten counts; joined by blanks with a trailing
    // blank, they equal the log line.
    EXPECT_EQ(f.mid(3).join(u' ') + u' ', log[i - 1]) << i;  // the same counts as the log line
  }
}

TEST_F(CommutesimExtras, LegendCapacityLineAndScalesComeAndGoLeavingTheRunsLines) {
  start();
  const QImage passengers = chart(form->passengerChart), preferences = chart(form->preferenceChart);
  form->capacityAction->trigger();
  // Two dotted pixels at the row for 0.2, beside the axis.
  EXPECT_EQ(form->passengerChart->canvas().pixel(AxisLeft + 1, capacityRow(0.2)), clGray);
  form->legendAction->trigger();
  form->scalesAction->trigger();
  EXPECT_EQ(form->preferenceChart->canvas().pixel(110, 23), OptionColours[0]);
  EXPECT_NE(chart(form->preferenceChart), preferences);
  // Turning all three off must restore both pictures exactly, so the extras are drawn over the
  // run's lines and removed without touching them.
  for (QAction* a : {form->capacityAction, form->legendAction, form->scalesAction}) a->trigger();
  EXPECT_EQ(chart(form->passengerChart), passengers);
  EXPECT_EQ(chart(form->preferenceChart), preferences);
  // Remembered: the next start frames its charts with the line for the level chosen.
  form->capacityAction->trigger();
  // Rebuilding the window reads the remembered options back: capacity was left on, while legend
  // was toggled off again.
  form.reset();
  form = std::make_unique<MainWindow>();
  EXPECT_TRUE(form->capacityAction->isChecked());
  EXPECT_FALSE(form->legendAction->isChecked());
  // Before any run, the line sits at the row of the level chosen, 0.2.
  EXPECT_EQ(form->passengerChart->canvas().pixel(AxisLeft + 1, capacityRow(0.2)), clGray);
  form->criticalLevelGroup->item(3)->click();
  start();
  // After a run at 0.4, the line moves to that level's row.
  EXPECT_EQ(form->passengerChart->canvas().pixel(AxisLeft + 1, capacityRow(0.4)), clGray);
}

TEST_F(CommutesimExtras, F1OpensThePageAboutTheSimulation) {
  // The key press reaches the window only once it is active.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_F1);
  QDialog* help = nullptr;
  EXPECT_EVENTUALLY((help = form->findChild<QDialog*>(QStringLiteral("helpDialog"))) != nullptr &&
                    help->isVisible());
  ASSERT_NE(help, nullptr);
  // The page must contain the term for the critical level.
  EXPECT_TRUE(help->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("臨界水準")));
  help->close();
}

// Resting the mouse on either chart tells where the extras are.
TEST_F(CommutesimExtras, TheChartsTooltipPointsToTheContextMenuAndF1) {
  for (PaintBox* box : {form->passengerChart, form->preferenceChart}) {
    const QString tip = box->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("Right-click"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("F1"))) << tip.toStdString();
    const QPoint at(100, 100);
    // A ToolTip help event at (100, 100) is sent directly; the tip shown must be the box's own
    // text, and hideText clears it before the next chart.
    QHelpEvent hover(QEvent::ToolTip, at, box->mapToGlobal(at));
    QCoreApplication::sendEvent(box, &hover);
    EXPECT_EVENTUALLY(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), tip);
    QToolTip::hideText();
  }
}
