// commutesim's experiment mode: the window's runs against the batch's on the
// same seeds, and what every batch row must satisfy.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "commutesim/core/batch.h"
#include "commutesim/desktop/main_window.h"
#include "tests/common/dialog_driver.h"
#include "tests/common/seed_replay.h"
#include "toolkit/core/command_line.h"
#include "toolkit/core/random.h"
#include "toolkit/desktop/run_export.h"
#include "toolkit/desktop/run_with_seed.h"

using namespace commutesim;

namespace {

QStringList split(const std::string& rows) {
  return QString::fromStdString(rows).split(u'\n', Qt::SkipEmptyParts);
}

// The rows of a batch of `runs` runs from `master`, as fields.
std::vector<QStringList> batchRows(const BatchSettings& settings, std::uint64_t master, int runs) {
  return seed_replay::batchRows(batchPlan(settings), master, runs);
}

// The counts of the window's last log line (iteration 100) as a row shows them.
QStringList lastCounts(const MainWindow& form) {
  const QStringList log = MainWindow::lines(form.log);
  if (log.size() < IterationLimit) return {};
  return log[IterationLimit - 1].split(u' ', Qt::SkipEmptyParts);
}

}  // namespace

// Every seed the window shows replays its run: Copy run seed, given as the
// batch's --seed, makes its row 1 the window's run; the seed of row k, given
// back, makes row k its row 1; and Run with seed, typed in the window (a
// negative seed refused first), makes a batch row's run again.
TEST(CommutesimBatch, EverySeedShownReplaysItsRun) {
  MainWindow form;  // seeds from the clock
  form.show();
  QTest::mouseClick(form.criticalLevelGroup->item(2), Qt::LeftButton, {}, QPoint(5, 5));  // 0.3
  form.log->clear();
  QTest::mouseClick(form.startButton, Qt::LeftButton);
  QCoreApplication::processEvents();  // the run-end refresh enables Copy run seed
  ASSERT_TRUE(form.runExport->copySeedAction->isEnabled());
  form.runExport->copySeedAction->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  const std::uint64_t seed = toolkit::readSeed("seed", copied.toStdString());
  const BatchSettings settings{0.3, false};
  const auto rows = batchRows(settings, seed, 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], copied);
  EXPECT_EQ(rows[0].mid(3, 10), lastCounts(form));
  seed_replay::expectRowSeedsReplayTheirRows(
      rows, [&](std::uint64_t master, int runs) { return batchRows(settings, master, runs); });

  DialogDriver driver;
  QAction* runWithSeed = seed_replay::runWithSeedAfterRepeat(form, form.runExport->repeatAction);
  ASSERT_NE(runWithSeed, nullptr);
  driver.then(DialogDriver::type(QStringLiteral("-5")))
      .then(DialogDriver::pressKey(Qt::Key_Return))
      .then(DialogDriver::type(rows[2][1]));
  form.log->clear();
  runWithSeed->trigger();
  EXPECT_EQ(driver.pending(), 0u);
  EXPECT_TRUE(driver.unexpected().isEmpty());
  ASSERT_EQ(driver.seen().size(), 3);
  EXPECT_EQ(driver.seen()[1], toolkit::RunWithSeed::refusal(QStringLiteral("-5")));
  ASSERT_TRUE(form.session().lastSeed());
  EXPECT_EQ(QString::number(*form.session().lastSeed()), rows[2][1]);
  EXPECT_EQ(lastCounts(form), rows[2].mid(3, 10));
  EXPECT_EQ(form.session().runs().last()->settings.criticalLevel, 0.3);
}

// Runs 1 and 2 of a window started with a master seed are runs 1 and 2 of
// the batch with that seed: each log line holds the counts of its trace row.
TEST(CommutesimBatch, WindowRunsAreTheBatchRunsOfTheirSeeds) {
  const std::uint64_t master = 20261212;
  MainWindow form;
  form.session().setSeeds(toolkit::RunSeeds(master));
  form.show();
  EXPECT_FALSE(form.session().lastSeed());
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const int item = k == 1 ? 1 : 3;  // 0.2, then 0.4
    QTest::mouseClick(form.criticalLevelGroup->item(item), Qt::LeftButton, {}, QPoint(5, 5));
    form.log->clear();
    QTest::mouseClick(form.startButton, Qt::LeftButton);
    const std::uint64_t seed = toolkit::runSeed(master, std::uint64_t(k));
    ASSERT_TRUE(form.session().lastSeed());
    EXPECT_EQ(*form.session().lastSeed(), seed);
    EXPECT_EQ(form.session().runs().last()->number, k);
    EXPECT_EQ(form.session().runs().last()->settings.criticalLevel,
              CriticalLevels[std::size_t(item)]);

    const QStringList trace =
        split(batchRun({CriticalLevels[std::size_t(item)], true}, k, seed).rows);
    const QStringList log = MainWindow::lines(form.log);
    ASSERT_EQ(trace.size(), IterationLimit);
    ASSERT_EQ(log.size(), IterationLimit + 1);
    for (int i = 0; i < IterationLimit; ++i) {
      const QStringList fields = trace[i].split(u',');
      ASSERT_EQ(fields.size(), 14);
      EXPECT_EQ(fields[0], QString::number(k));
      EXPECT_EQ(fields[1], QString::number(seed));
      EXPECT_EQ(fields[3], QString::number(i + 1));
      // The log line: the ten counts, each followed by a blank.
      EXPECT_EQ(log[i], fields.mid(4).join(u' ') + u' ') << "iteration " << i + 1;
    }
  }
}

// Without a master seed every run of the window takes a new seed from the clock.
TEST(CommutesimBatch, WindowRunsWithoutMasterSeedTakeFreshSeeds) {
  MainWindow form;
  form.show();
  QTest::mouseClick(form.startButton, Qt::LeftButton);
  const auto first = form.session().lastSeed();
  QTest::mouseClick(form.startButton, Qt::LeftButton);
  ASSERT_TRUE(first && form.session().lastSeed());
  EXPECT_NE(*first, *form.session().lastSeed());
  EXPECT_EQ(form.session().runs().runsBegun(), 2);
}

// Every row of many runs at every level: counts of 100 agents, preferences
// of at most 100, the second half's mean within 0..100, and the row's figures
// the last iteration of its trace.
TEST(CommutesimBatch, RowsAddUpOverManySeeds) {
  for (double level : CriticalLevels) {
    for (int k = 1; k <= 25; ++k) {
      const std::uint64_t seed = toolkit::runSeed(9, std::uint64_t(k));
      const toolkit::RunOutput row = batchRun({level, false}, k, seed);
      const QStringList fields = split(row.rows).first().split(u',');
      ASSERT_EQ(fields.size(), 14);
      int passengers = 0, preferring = 0;
      for (int i = 3; i < 8; ++i) passengers += fields[i].toInt();
      for (int i = 8; i < 13; ++i) preferring += fields[i].toInt();
      EXPECT_EQ(passengers, AgentCount);
      EXPECT_LE(preferring, 2 * AgentCount);  // two options can each hold exactly 0.5
      const double mean = fields[13].toDouble();
      EXPECT_GE(mean, 0);
      EXPECT_LE(mean, AgentCount);
      ASSERT_EQ(row.measures.size(), 11u);
      EXPECT_EQ(row.measures[10], mean);
      const QStringList last = split(batchRun({level, true}, k, seed).rows).last().split(u',');
      EXPECT_EQ(last.mid(4), fields.mid(3, 10));
    }
  }
}
