// battlesim's experiment mode: the window's battles against the batch's on
// the same seeds, the burst's draws without a board, and the square law.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "battlesim/batch.h"
#include "battlesim/main_window.h"
#include "common/dialog_driver.h"
#include "toolkit/random.h"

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

}  // namespace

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
    const auto& rounds = last.settings.strengthByRound;
    ASSERT_FALSE(rounds.empty());
    EXPECT_EQ(QString::number(rounds.size()), batch[6]);
    EXPECT_EQ(QString::number(rounds.back()[Left]), batch[7]);
    EXPECT_EQ(QString::number(rounds.back()[Right]), batch[8]);
  }
  EXPECT_TRUE(driver.unexpected().isEmpty());
}

// Without a board every hit still takes its burst's 80 draws below 20, right
// after the draw of the fallen soldier: a one-against-one battle won by the
// first shot takes exactly these draws.
TEST(BattlesimBatch, HitWithoutBoardTakesTheBurstDraws) {
  toolkit::ScriptedSource source;
  source.addInteger(0).addReal(0.0).addInteger(0);
  for (int i = 0; i < 2 * HitBurstStrokes; ++i) source.addInteger(i % 20);
  RunParameters parameters;
  parameters.initialStrength = {{1, 1}};
  parameters.hitProbability = {{1, 1}};
  HeadlessHooks<toolkit::ScriptedSource> hooks;
  Battle<toolkit::ScriptedSource> battle(source, parameters, hooks);
  ASSERT_TRUE(battle.start());
  EXPECT_EQ(source.remaining(), 0u);
  EXPECT_EQ(battle.liveStrength, (PerSide<int>{{1, 0}}));
  const std::deque<int>& bounds = source.bounds();
  ASSERT_EQ(bounds.size(), 2u + 2 * HitBurstStrokes);
  EXPECT_EQ(bounds[0], 2);
  EXPECT_EQ(bounds[1], 1);
  for (std::size_t i = 2; i < bounds.size(); ++i) EXPECT_EQ(bounds[i], 20);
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
