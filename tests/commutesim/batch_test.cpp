// commutesim's experiment mode: the window's runs against the batch's on the
// same seeds, and what every batch row must satisfy.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "commutesim/batch.h"
#include "commutesim/main_window.h"
#include "toolkit/random.h"

using namespace commutesim;

namespace {

QStringList split(const std::string& rows) {
  return QString::fromStdString(rows).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

// Runs 1 and 2 of a window started with a master seed are runs 1 and 2 of
// the batch with that seed: each log line holds the counts of its trace row.
TEST(CommutesimBatch, WindowRunsAreTheBatchRunsOfTheirSeeds) {
  const std::uint64_t master = 20261212;
  MainWindow form;
  form.setRunSeeds(toolkit::RunSeeds(master));
  form.show();
  EXPECT_FALSE(form.lastRunSeed());
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const int item = k == 1 ? 1 : 3;  // 0.2, then 0.4
    QTest::mouseClick(form.criticalLevelGroup->item(item), Qt::LeftButton, {}, QPoint(5, 5));
    form.log->clear();
    QTest::mouseClick(form.startButton, Qt::LeftButton);
    const std::uint64_t seed = toolkit::runSeed(master, std::uint64_t(k));
    ASSERT_TRUE(form.lastRunSeed());
    EXPECT_EQ(*form.lastRunSeed(), seed);
    EXPECT_EQ(form.runs().last()->number, k);
    EXPECT_EQ(form.runs().last()->settings.criticalLevel, CriticalLevels[std::size_t(item)]);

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
  const auto first = form.lastRunSeed();
  QTest::mouseClick(form.startButton, Qt::LeftButton);
  ASSERT_TRUE(first && form.lastRunSeed());
  EXPECT_NE(*first, *form.lastRunSeed());
  EXPECT_EQ(form.runs().runsBegun(), 2);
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
