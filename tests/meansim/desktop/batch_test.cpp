// meansim's experiment mode: the window's runs against the batch's on the same
// seeds, populations given as data, and the command line's population.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "meansim/core/batch.h"
#include "tests/common/dialog_driver.h"
#include "tests/common/seed_replay.h"
#include "meansim/desktop/main_window.h"
#include "toolkit/core/command_line.h"
#include "toolkit/core/random.h"
#include "toolkit/desktop/run_export.h"
#include "toolkit/desktop/run_with_seed.h"

using namespace meansim;

namespace {

std::vector<int> classCounts(const toolkit::RunOutput& output) {
  std::vector<int> counts;
  for (std::size_t i = 2; i < output.measures.size(); ++i)
    counts.push_back(static_cast<int>(output.measures[i]));
  return counts;
}

// The rows of a batch of `runs` runs from `master`, as fields.
std::vector<QStringList> batchRows(const BatchSettings& settings, std::uint64_t master, int runs) {
  return seed_replay::batchRows(batchPlan(settings), master, runs);
}

QStringList shownCounts(const MainWindow& form) {
  QStringList counts;
  for (int n : form.shownClassCounts()) counts << QString::number(n);
  return counts;
}

}  // namespace

// Every seed the window shows replays its run: Copy run seed, given as the
// batch's --seed, makes its row 1 the window's run; the seed of row k, given
// back, makes row k its row 1; and Run with seed, typed in the window (a
// seed too large refused first), draws the run of a batch row again and
// becomes the last run.
TEST(MeansimBatch, EverySeedShownReplaysItsRun) {
  MainWindow form;  // seeds from the clock
  form.show();
  form.sampleSizeGroup->setItemIndex(0);
  form.repetitionsGroup->setItemIndex(0);
  QTest::mouseClick(form.startButton, Qt::LeftButton);
  QCoreApplication::processEvents();  // the run-end refresh enables Copy run seed
  ASSERT_TRUE(form.runExport->copySeedAction->isEnabled());
  form.runExport->copySeedAction->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  const std::uint64_t seed = toolkit::readSeed("seed", copied.toStdString());
  EXPECT_LE(seed, toolkit::MaxSeed);
  const BatchSettings settings{0, 0, PopulationTable};
  const auto rows = batchRows(settings, seed, 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], copied);
  EXPECT_EQ(rows[0].mid(6), shownCounts(form));

  seed_replay::expectRowSeedsReplayTheirRows(
      rows, [&](std::uint64_t master, int runs) { return batchRows(settings, master, runs); });

  DialogDriver driver;
  QAction* runWithSeed = seed_replay::runWithSeedAfterRepeat(form, form.runExport->repeatAction);
  ASSERT_NE(runWithSeed, nullptr);
  driver.then(DialogDriver::type(QStringLiteral("1000000000000000")))
      .then(DialogDriver::pressKey(Qt::Key_Return))
      .then(DialogDriver::type(QStringLiteral(" ") + rows[2][1] + QStringLiteral(" ")));
  runWithSeed->trigger();
  EXPECT_EQ(driver.pending(), 0u);
  EXPECT_TRUE(driver.unexpected().isEmpty());
  ASSERT_EQ(driver.seen().size(), 3);
  EXPECT_EQ(driver.seen()[1], toolkit::RunWithSeed::refusal(QStringLiteral("1000000000000000")));
  ASSERT_TRUE(form.lastRunSeed());
  EXPECT_EQ(QString::number(*form.lastRunSeed()), rows[2][1]);
  EXPECT_EQ(shownCounts(form), rows[2].mid(6));
  EXPECT_EQ(form.runs().runsBegun(), 1);  // a typed seed takes no run number
  // It is the last run: Repeat run names its seed and draws it again.
  QCoreApplication::processEvents();
  EXPECT_EQ(form.runExport->repeatAction->text(),
            toolkit::RunExport::repeatText(rows[2][1].toULongLong()));
  form.sampleSizeGroup->setItemIndex(3);
  form.runExport->repeatAction->trigger();
  EXPECT_EQ(form.sampleSizeGroup->itemIndex(), 0);
  EXPECT_EQ(shownCounts(form), rows[2].mid(6));
  // Cancel runs nothing.
  driver.then(DialogDriver::pressKey(Qt::Key_Escape));
  runWithSeed->trigger();
  EXPECT_EQ(QString::number(*form.lastRunSeed()), rows[2][1]);
}

// Runs 1 and 2 of a window started with a master seed are runs 1 and 2 of
// the batch: the same 20 class counts, and the window remembers each run.
TEST(MeansimBatch, WindowRunsAreTheBatchRunsOfTheirSeeds) {
  const std::uint64_t master = 1234567;
  MainWindow form;
  form.setRunSeeds(toolkit::RunSeeds(master));
  form.show();
  EXPECT_FALSE(form.lastRunSeed());
  const struct {
    int sampleSizeItem, repetitionItem;
  } settings[] = {{1, 1}, {0, 0}};
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const auto& s = settings[k - 1];
    form.sampleSizeGroup->setItemIndex(s.sampleSizeItem);
    form.repetitionsGroup->setItemIndex(s.repetitionItem);
    QTest::mouseClick(form.startButton, Qt::LeftButton);
    const std::uint64_t seed = toolkit::runSeed(master, std::uint64_t(k));
    ASSERT_TRUE(form.lastRunSeed());
    EXPECT_EQ(*form.lastRunSeed(), seed);
    const auto& last = *form.runs().last();
    EXPECT_EQ(last.number, k);
    EXPECT_EQ(last.settings.sampleSizeItem, s.sampleSizeItem);
    EXPECT_EQ(last.settings.repetitionItem, s.repetitionItem);
    EXPECT_EQ(last.settings.population, PopulationTable);

    const auto batch = batchRun({s.sampleSizeItem, s.repetitionItem, PopulationTable}, k, seed);
    const std::vector<int> shown(form.shownClassCounts().begin(), form.shownClassCounts().end());
    EXPECT_EQ(classCounts(batch), shown);
    EXPECT_EQ(form.shownSamples(), RepetitionCounts[std::size_t(s.repetitionItem)]);
  }
}

// A population given as data: one value certain puts every mean in its
// class; the row's figures and the summary's theory follow the population.
TEST(MeansimBatch, PopulationAsData) {
  const struct {
    Population population;
    int meanClass;  // 1..20
    double mean;
  } cases[] = {
      {{0, 0, 0, 0, 1}, 20, 100},
      {{1, 0, 0, 0, 0}, 1, 0},
      {{0, 0, 1, 0, 0}, 11, 50},
  };
  for (const auto& c : cases) {
    const auto output = batchRun({0, 0, c.population}, 1, 77);
    const std::vector<int> counts = classCounts(output);
    for (int i = 0; i < ClassCount; ++i)
      EXPECT_EQ(counts[std::size_t(i)], i + 1 == c.meanClass ? 100 : 0) << "class " << i + 1;
    EXPECT_EQ(output.measures[0], c.mean);
    EXPECT_EQ(output.measures[1], 0);
    const auto plan = batchPlan({0, 0, c.population});
    EXPECT_EQ(plan.summaryColumns[0].theory, c.mean);
    EXPECT_EQ(plan.summaryColumns[1].theory, 0);
  }
  // Half 0 and half 100, samples of 10: mean 50, sigma 50, standard error 50 / sqrt(10).
  const auto plan = batchPlan({0, 0, {0.5, 0, 0, 0, 0.5}});
  EXPECT_EQ(plan.summaryColumns[0].theory, 50);
  EXPECT_DOUBLE_EQ(*plan.summaryColumns[1].theory, 50 / std::sqrt(10.0));
  // The specified population by default, and its theory.
  const auto defaults = batchPlan({});
  EXPECT_DOUBLE_EQ(*defaults.summaryColumns[0].theory, 37.5);
}

// Every sample mean lies where its run's classes say, over many seeds.
TEST(MeansimBatch, RowsAddUpOverManySeeds) {
  for (int k = 1; k <= 20; ++k) {
    const auto output = batchRun({k % 4, 0, PopulationTable}, k, toolkit::runSeed(3, std::uint64_t(k)));
    int total = 0;
    double lowest = 100, highest = 0;
    const std::vector<int> counts = classCounts(output);
    for (int i = 0; i < ClassCount; ++i) {
      total += counts[std::size_t(i)];
      if (counts[std::size_t(i)] > 0) {
        lowest = std::min(lowest, 5.0 * i);
        highest = std::max(highest, 5.0 * (i + 1));
      }
    }
    EXPECT_EQ(total, 100);
    EXPECT_GE(output.measures[0], lowest);
    EXPECT_LE(output.measures[0], highest);
    EXPECT_GT(output.measures[1], 0);
  }
}

TEST(MeansimBatch, PopulationOptionAcceptsOnlyFiveProbabilitiesAddingUpToOne) {
  EXPECT_EQ(readPopulation("0.4,0.2,0.1,0.1,0.2"), PopulationTable);
  EXPECT_EQ(readPopulation("0.4, 0.2, 0.1, 0.1, 0.2"), PopulationTable);
  EXPECT_EQ(readPopulation("0,0,0,0,1"), (Population{0, 0, 0, 0, 1}));
  EXPECT_NO_THROW(readPopulation("0.2,0.2,0.2,0.2,0.2000000005"));
  for (const char* bad : {"0.4,0.2,0.1,0.1", "0.4,0.2,0.1,0.1,0.2,0", "0.5,0.5,0,0,0.1",
                          "1.5,-0.5,0,0,0", "0.4,0.2,0.1,0.1,x", "0.4,0.2,0.1,0.1,", "",
                          "0.4;0.2;0.1;0.1;0.2", "0.2,0.2,0.2,0.2,0.200000002", "nan,0,0,0,1",
                          "0.4, 0.2,0.1,0.1,0.2 x", "0.4,, 0.2,0.1,0.1"})
    EXPECT_THROW(readPopulation(bad), toolkit::UsageError) << bad;
}

// A wrong sum is shown rounded for reading, never as a 1 it is not.
TEST(MeansimBatch, WrongSumIsShownRounded) {
  const struct {
    const char* population;
    const char* sum;
  } cases[] = {
      {"0.1,0.2,0.3,0.1,0.2", "(these add up to 0.9)"},
      {"0.4, 0.2, 0.1, 0.1, 0.25", "(these add up to 1.05)"},
      {"0.333333,0.333333,0.333333,0,0", "(these add up to 0.999999)"},
      {"0.2,0.2,0.2,0.2,0.2000001", "(these add up to 1.0000001)"},
  };
  for (const auto& c : cases) {
    try {
      readPopulation(c.population);
      ADD_FAILURE() << c.population << " accepted";
    } catch (const toolkit::UsageError& e) {
      EXPECT_TRUE(std::string(e.what()).ends_with(c.sum)) << e.what();
    }
  }
}
