// Every figure the help pages quote, checked against the battle and its
// theory (tests/common/help_pages.h).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "battlesim/core/battle.h"
#include "battlesim/core/theory.h"
#include "tests/common/help_pages.h"
#include "tests/battlesim/desktop/fixtures.h"
#include "toolkit/core/random.h"

using namespace battlesim;
using namespace battlesim::testing;
using toolkit::UniformSource;

namespace {

// A battle's Start press on a seed, with nothing shown.
Recorder fought(const RunParameters& p, std::uint64_t seed) {
  UniformSource source = UniformSource::forRun(seed);
  Recorder hooks;
  Battle<UniformSource> battle(source, p, hooks);
  battle.start();
  return hooks;
}

}  // namespace

TEST(HelpFigures, EveryFigureOfBothPagesIsListedHere) {
  help_pages::expectEveryFigureListed(
      QStringLiteral("battlesim"), QStringLiteral("en"),
      {QStringLiteral("each of 1 to 100 soldiers"), QStringLiteral("for the first 20 rounds"),
       QStringLiteral("100 soldiers against 50 leave about √(100² − 50²) ≈ 87 survivors"),
       QStringLiteral("far more than the 50 that a one-for-one exchange would leave"),
       QStringLiteral("the mean of 1,000 battles"), QStringLiteral("100 against 50 at equal aim"),
       QStringLiteral("Why not 50?")});
  help_pages::expectEveryFigureListed(
      QStringLiteral("battlesim"), QStringLiteral("ja"),
      {QStringLiteral("1〜100 人"), QStringLiteral("最初の 20 ラウンド"),
       QStringLiteral("1 ラウンドあたり"), QStringLiteral("100 人対 50 人"),
       QStringLiteral("約 √(100² − 50²) ≈ 87 人"), QStringLiteral("一対一の交換で残る 50 人"),
       QStringLiteral("1,000 回の戦いの平均"), QStringLiteral("なぜ 50 人ではない"),
       QStringLiteral("2 倍の軍と互角"),
       // The name of the context menu's Step, not a figure.
       QStringLiteral("1 ステップ進める")});
}

// "each of 1 to 100 soldiers"
TEST(HelpFigures, EachSideHoldsOneToAHundredSoldiers) {
  for (int n : {1, 100}) EXPECT_NO_THROW(fought(params(n, n, 0.5, 0.5), 3)) << n;
  for (int n : {0, 101}) EXPECT_THROW(fought(params(n, 10, 0.5, 0.5), 3), std::out_of_range) << n;
}

// "for the first 20 rounds": a longer battle is fought on but charted no further.
TEST(HelpFigures, TheChartHoldsTheFirstTwentyRounds) {
  const auto battle = fought(params(100, 100, 0.01, 0.01), 11);
  ASSERT_GT(battle.finalRound, 20);
  ASSERT_EQ(battle.segments.size(), 40u);
  EXPECT_EQ(battle.segments.back().to.x, ChartFrame.right);
  EXPECT_EQ(chartPoint(20, 0).x, ChartFrame.right);
}

// "100 soldiers against 50 leave about sqrt(100^2 - 50^2) = 87 survivors, far
// more than the 50 of a one-for-one exchange", "the mean of 1,000 battles",
// "a rate per round" and "twice its size" (four times the aim).
TEST(HelpFigures, TheSquareLawAndTheThousandBattles) {
  const RunParameters p = params(100, 50, 0.1, 0.1);
  const auto survivors = squareLawSurvivors(p);
  ASSERT_TRUE(survivors.has_value());
  EXPECT_EQ((*survivors)[Left], std::sqrt(100.0 * 100 - 50 * 50));
  EXPECT_EQ(std::lround((*survivors)[Left]), 87);
  EXPECT_GT((*survivors)[Left], 100 - 50 + 30);
  // The law's curve ends there, and loses the rate per round at first.
  const auto law = squareLaw(p, 20);
  EXPECT_EQ(law.back()[Left], (*survivors)[Left]);
  EXPECT_NEAR(law[1][Left], 100 - 0.1 * 50, 0.6);
  // Along the law, p L^2 - p R^2 stays the same.
  for (const auto& s : law)
    EXPECT_NEAR(0.1 * s[Left] * s[Left] - 0.1 * s[Right] * s[Right], 0.1 * 7500, 1e-9);
  // The battles themselves leave about 87 too.
  const Forecast f = forecastBattles(p, 5);
  EXPECT_EQ(f.battles, 1000);
  EXPECT_NEAR(f.meanSurvivors[Left], 87, 1.5);
  // An army half the size matches with four times the aim: p N^2 is even.
  EXPECT_FALSE(squareLawSurvivors(params(50, 100, 0.4, 0.1)).has_value());
  // The side with the larger p N^2 wins, in most battles too.
  const Forecast better = forecastBattles(params(50, 100, 0.5, 0.1), 6);
  EXPECT_GT((*squareLawSurvivors(params(50, 100, 0.5, 0.1)))[Left], 0);
  EXPECT_GT(better.winShare[Left], 0.5);
}
