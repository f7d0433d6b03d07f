// battlesim's experiment mode: the window's battles against the batch's on
// the same seeds, the bursts apart from the battle's draws, and the square law.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "battlesim/core/batch.h"
#include "battlesim/desktop/main_window.h"
#include "tests/common/dialog_driver.h"
#include "tests/common/seed_replay.h"
#include "tests/battlesim/desktop/fixtures.h"
#include "toolkit/core/command_line.h"
#include "toolkit/core/random.h"
#include "toolkit/desktop/run_export.h"
#include "toolkit/desktop/run_with_seed.h"

using namespace battlesim;

namespace {

QStringList fieldsOf(const toolkit::RunOutput& output) {
  return QString::fromStdString(output.rows).trimmed().split(u',');
}

DialogDriver::Answer answer(QMessageBox::StandardButton button) {
  return [button](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(button), Qt::LeftButton);
  };
}

// The rows of a batch of `runs` battles from `master`, as fields.
std::vector<QStringList> batchRows(const RunParameters& parameters, std::uint64_t master,
                                   int runs) {
  return seed_replay::batchRows(batchPlan(parameters), master, runs);
}

// The window's last battle as the batch's row shows it: rounds, final strengths.
QStringList lastBattle(const MainWindow& form) {
  const auto& rounds = form.runs().lastRecord().strengthByRound;
  if (rounds.empty()) return {};
  return {QString::number(rounds.size()), QString::number(rounds.back()[Left]),
          QString::number(rounds.back()[Right])};
}

}  // namespace

// Every seed the window shows replays its battle: Copy run seed, given as the
// batch's --seed, makes its row 1 the window's battle; the seed of row k,
// given back, makes row k its row 1; and Run with seed, typed in the window
// (a seed that is no number refused first), fights a batch row's battle again.
TEST(BattlesimBatch, EverySeedShownReplaysItsBattle) {
  MainWindow form(nullptr, QStringLiteral(BUILT_SOUND_FILE));  // seeds from the clock
  form.parameters().initialStrength = {{20, 15}};
  form.parameters().hitProbability = {{0.2, 0.3}};
  form.parameters().slowDown = false;
  form.show();
  DialogDriver driver;
  driver.then(answer(QMessageBox::Yes));
  QTest::mouseClick(form.startButton, Qt::LeftButton);
  QCoreApplication::processEvents();  // the run-end refresh enables Copy run seed
  ASSERT_TRUE(form.runExport->copySeedAction->isEnabled());
  form.runExport->copySeedAction->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  const std::uint64_t seed = toolkit::readSeed("seed", copied.toStdString());
  const RunParameters parameters = form.parameters();
  const auto rows = batchRows(parameters, seed, 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], copied);
  EXPECT_EQ(rows[0].mid(6, 3), lastBattle(form));
  seed_replay::expectRowSeedsReplayTheirRows(
      rows, [&](std::uint64_t master, int runs) { return batchRows(parameters, master, runs); });

  QAction* runWithSeed = seed_replay::runWithSeedAfterRepeat(form, form.runExport->repeatAction);
  ASSERT_NE(runWithSeed, nullptr);
  driver.then(DialogDriver::type(QStringLiteral("12a")))
      .then(DialogDriver::pressKey(Qt::Key_Return))
      .then(DialogDriver::type(rows[1][1]))
      .then(answer(QMessageBox::Yes));
  runWithSeed->trigger();
  EXPECT_EQ(driver.pending(), 0u);
  EXPECT_TRUE(driver.unexpected().isEmpty());
  ASSERT_GE(driver.seen().size(), 3);
  EXPECT_EQ(driver.seen()[2], toolkit::RunWithSeed::refusal(QStringLiteral("12a")));
  ASSERT_TRUE(form.lastRunSeed());
  EXPECT_EQ(QString::number(*form.lastRunSeed()), rows[1][1]);
  EXPECT_EQ(lastBattle(form), rows[1].mid(6, 3));
  EXPECT_EQ(form.runs().runsBegun(), 1);
}

// A Start answered No is no run. The battles fought are runs 1 and 2 of the
// batch with the same seed: the same rounds and final strengths, round by round
// ending where the batch's battle ends.
TEST(BattlesimBatch, WindowBattlesAreTheBatchBattlesOfTheirSeeds) {
  const std::uint64_t master = 8;
  MainWindow form(nullptr, QStringLiteral(BUILT_SOUND_FILE));
  form.setRunSeeds(toolkit::RunSeeds(master));
  form.show();
  DialogDriver driver;
  driver.then(answer(QMessageBox::No));
  QTest::mouseClick(form.startButton, Qt::LeftButton);
  EXPECT_FALSE(form.lastRunSeed());
  EXPECT_EQ(form.runs().runsBegun(), 0);

  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    if (k == 2) form.parameters().initialStrength = {{30, 40}};
    const RunParameters parameters = form.parameters();
    driver.then(answer(QMessageBox::Yes));
    QTest::mouseClick(form.startButton, Qt::LeftButton);
    const std::uint64_t seed = toolkit::runSeed(master, std::uint64_t(k));
    ASSERT_TRUE(form.lastRunSeed());
    EXPECT_EQ(*form.lastRunSeed(), seed);
    const auto& last = *form.runs().last();
    EXPECT_EQ(last.number, k);
    EXPECT_EQ(last.settings.parameters, parameters);

    const QStringList batch = fieldsOf(batchRun(parameters, k, seed));
    ASSERT_EQ(batch.size(), 10);
    const auto& rounds = form.runs().lastRecord().strengthByRound;
    ASSERT_FALSE(rounds.empty());
    EXPECT_EQ(QString::number(rounds.size()), batch[6]);
    EXPECT_EQ(QString::number(rounds.back()[Left]), batch[7]);
    EXPECT_EQ(QString::number(rounds.back()[Right]), batch[8]);
  }
  EXPECT_TRUE(driver.unexpected().isEmpty());
}

// A hit takes no draw of the battle's source beyond its victim's, with a
// board or without one: a one-against-one battle won by the first shot takes
// exactly three draws either way. The board's bursts come from a stream of
// their own, the same for the same run seed.
TEST(BattlesimBatch, BurstsTakeNoDrawOfTheBattle) {
  battlesim::testing::Board board;
  board.parameters = battlesim::testing::params(1, 1, 1, 1);
  board.field.startBursts(5);
  HeadlessHooks headless;
  BattlefieldHooks shown(board.field);
  for (BattleHooks* hooks : {static_cast<BattleHooks*>(&headless), static_cast<BattleHooks*>(&shown)}) {
    toolkit::ScriptedSource source;
    source.addInteger(0).addReal(0.0).addInteger(0);
    Battle<toolkit::ScriptedSource> battle(source, board.parameters, *hooks);
    ASSERT_TRUE(battle.start());
    EXPECT_EQ(source.remaining(), 0u);
    EXPECT_EQ(source.bounds(), (std::deque<int>{2, 1}));
    EXPECT_EQ(battle.liveStrength, (PerSide<int>{{1, 0}}));
  }
  // The burst, as shown during its pause: the same for the same run seed, another for another.
  const auto burst = [](std::uint64_t seed) {
    battlesim::testing::Board b;
    b.field.startBursts(seed);
    b.field.drawHit(Right, 1);
    return b.pauses.at(0).second;
  };
  EXPECT_EQ(burst(5), burst(5));
  EXPECT_NE(burst(5), burst(6));
  EXPECT_NE(toolkit::displaySeed(5), 5u);
}

// Many battles: one side gone, the other standing within its start, and a
// winner named for the side left.
TEST(BattlesimBatch, RowsAddUpOverManySeeds) {
  RunParameters parameters;
  for (int k = 1; k <= 60; ++k) {
    parameters.initialStrength = {{1 + k % 100, 1 + (k * 37) % 100}};
    parameters.hitProbability = {{(k % 5) / 4.0, 0.25 + (k % 3) / 4.0}};
    const QStringList f = fieldsOf(batchRun(parameters, k, toolkit::runSeed(11, std::uint64_t(k))));
    ASSERT_EQ(f.size(), 10);
    const int left = f[7].toInt(), right = f[8].toInt();
    EXPECT_TRUE((left == 0) != (right == 0)) << f.join(u',').toStdString();
    EXPECT_LE(left, parameters.initialStrength[Left]);
    EXPECT_LE(right, parameters.initialStrength[Right]);
    EXPECT_GE(f[6].toInt(), 1);
    EXPECT_EQ(f[9], left > 0 ? QStringLiteral("left") : QStringLiteral("right"));
  }
}

TEST(BattlesimBatch, SquareLawSurvivorsOfTheWinningSide) {
  const struct {
    int left, right;
    double pLeft, pRight;
    std::optional<PerSide<double>> survivors;
  } cases[] = {
      {100, 50, 0.1, 0.1, PerSide<double>{{std::sqrt(7500.0), 0}}},
      {50, 100, 0.1, 0.1, PerSide<double>{{0, std::sqrt(7500.0)}}},
      {100, 100, 0.1, 0.4, PerSide<double>{{0, std::sqrt(7500.0)}}},
      {100, 100, 0.1, 0.1, std::nullopt},
      {10, 1, 0, 1, PerSide<double>{{0, 1}}},
  };
  for (const auto& c : cases) {
    RunParameters p;
    p.initialStrength = {{c.left, c.right}};
    p.hitProbability = {{c.pLeft, c.pRight}};
    const auto survivors = squareLawSurvivors(p);
    ASSERT_EQ(survivors.has_value(), c.survivors.has_value()) << c.left << " " << c.right;
    if (!survivors) continue;
    EXPECT_DOUBLE_EQ((*survivors)[Left], (*c.survivors)[Left]);
    EXPECT_DOUBLE_EQ((*survivors)[Right], (*c.survivors)[Right]);
  }
}
