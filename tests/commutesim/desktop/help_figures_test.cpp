// Every figure the help pages quote, checked against the adaptation model
// (tests/common/help_pages.h). The claims about where the crowd settles are
// measured over many runs, as `commutesim --batch --summary` measures them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/common/help_pages.h"
#include "commutesim/core/adaptation_run.h"
#include "commutesim/core/charts.h"
#include "toolkit/core/random.h"

using namespace commutesim;
using toolkit::UniformSource;

namespace {

// What runs at one critical level show: passengers of each option after the
// last iteration (mean and fewest), and over iterations 51..100 the share of
// choices that succeed and the commuters who prefer some option.
struct Outcome {
  std::array<double, OptionCount> meanPassengers{};
  int fewestPassengers = AgentCount;
  double successShare = 0;
  double meanPreferring = 0;
};

Outcome measure(double level, int runs = 300) {
  struct Hooks : RunHooks {
    const RunState* state = nullptr;
    double level = 0;
    long long choices = 0, successes = 0, preferring = 0;
    void logIteration(const Counts& counts, const Counts&) override {
      if (state->iteration <= IterationLimit / 2) return;
      for (int n : counts) {
        choices += n;
        if (static_cast<double>(n) / AgentCount <= level) successes += n;
      }
      for (const Agent& a : state->agents)
        preferring += std::any_of(a.probabilities.begin(), a.probabilities.end(),
                                  [](double p) { return p >= PreferenceThreshold; });
    }
  };
  Outcome out;
  long long choices = 0, successes = 0, preferring = 0;
  for (int k = 1; k <= runs; ++k) {
    UniformSource source = UniformSource::forRun(toolkit::runSeed(2024, static_cast<std::uint64_t>(k)));
    Hooks hooks;
    hooks.level = level;
    AdaptationRun<UniformSource> run(source, hooks, level);
    hooks.state = &run.state;
    run.execute();
    for (int o = 0; o < OptionCount; ++o) {
      out.meanPassengers[o] += run.state.choiceCounts[o] / double(runs);
      out.fewestPassengers = std::min(out.fewestPassengers, run.state.choiceCounts[o]);
    }
    choices += hooks.choices;
    successes += hooks.successes;
    preferring += hooks.preferring;
  }
  out.successShare = double(successes) / double(choices);
  out.meanPreferring = double(preferring) / (runs * (IterationLimit - IterationLimit / 2));
  return out;
}

}  // namespace

TEST(HelpFigures, EveryFigureOfBothPagesIsListedHere) {
  help_pages::expectEveryFigureListed(
      QStringLiteral("commutesim"), QStringLiteral("en"),
      {QStringLiteral("100 commuters"), QStringLiteral("everyone takes option 3"),
       QStringLiteral("blocks of 10 iterations"), QStringLiteral("N(Pr>.5)"),
       QStringLiteral("probability at least 0.5"), QStringLiteral("options 1 to 5"),
       QStringLiteral("Start runs 100 iterations"), QStringLiteral("critical level of 0.2"),
       QStringLiteral("(5 × 20 = 100)"), QStringLiteral("about 20 on each"),
       QStringLiteral("some 70 of the 100 commuters"), QStringLiteral("With 0.3 or 0.4"),
       QStringLiteral("at 0.4 option 3, where everyone started, keeps a few more"),
       QStringLiteral("With 0.1 there is room for only 50 (5 × 10)"),
       QStringLiteral("the critical levels 0.1, 0.2 and 0.4")});
  help_pages::expectEveryFigureListed(
      QStringLiteral("commutesim"), QStringLiteral("ja"),
      {QStringLiteral("100 人の通勤者"), QStringLiteral("全員が選択肢 3 を選びます"),
       QStringLiteral("10 回ずつ合計"), QStringLiteral("N(Pr>.5)"), QStringLiteral("確率 0.5 以上"),
       QStringLiteral("1 回ごとに 1 行"), QStringLiteral("選択肢 1〜5"),
       QStringLiteral("Start で 100 回実行"), QStringLiteral("臨界水準 0.2 で選択肢が五つ"),
       QStringLiteral("（5 × 20 = 100）"), QStringLiteral("各選択肢 20 人前後"),
       QStringLiteral("100 人のうち 70 人ほど"), QStringLiteral("0.3 や 0.4 では"),
       QStringLiteral("0.4 では、全員が最初に選んだ選択肢 3 が少し多め"),
       QStringLiteral("0.1 では 50 人分の余地しかなく（5 × 10）"),
       QStringLiteral("臨界水準 0.1、0.2、0.4 を比べ"),
       // The name of the context menu's Step, not a figure.
       QStringLiteral("1 ステップ進める")});
}

// "100 commuters", "everyone takes option 3", "blocks of 10 iterations",
// "options 1 to 5", "Start runs 100 iterations", one log line per iteration,
// "N(Pr>.5)": a preference is a probability of at least 0.5, and the levels.
TEST(HelpFigures, TheRunsShape) {
  struct Hooks : RunHooks {
    std::vector<int> plotted;
    std::vector<Counts> logged;
    void plotBlock(const RunState& s) override { plotted.push_back(s.iteration); }
    void logIteration(const Counts& choices, const Counts&) override { logged.push_back(choices); }
  };
  UniformSource source = UniformSource::forRun(9);
  Hooks hooks;
  AdaptationRun<UniformSource> run(source, hooks, 0.2);
  run.execute();
  EXPECT_EQ(run.state.agents.size(), 100u);
  EXPECT_EQ(OptionCount, 5);
  ASSERT_EQ(hooks.logged.size(), 100u);
  EXPECT_EQ(hooks.logged.front(), (Counts{0, 0, 100, 0, 0}));
  EXPECT_EQ(hooks.plotted, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(logLine({1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}), "1 2 3 4 5 6 7 8 9 10 ");
  EXPECT_EQ(PreferenceThreshold, 0.5);
  EXPECT_EQ(CriticalLevels, (std::array<double, 4>{0.1, 0.2, 0.3, 0.4}));
  // Room for everyone at 0.2 (5 x 20 = 100), for only 50 at 0.1 (5 x 10):
  // the capacity line stands at 20 and 10 passengers an iteration.
  EXPECT_EQ(capacityRow(0.2), AxisBottom - 20 * BlockLength / UnitsPerPixel);
  EXPECT_EQ(capacityRow(0.1), AxisBottom - 10 * BlockLength / UnitsPerPixel);
  EXPECT_EQ(OptionCount * 20, AgentCount);
  EXPECT_EQ(OptionCount * 10, 50);
}

// Where the crowd settles: "about 20 on each option" at every level; at 0.2
// "about half of the choices succeed" and "some 70 of the 100" prefer one
// option; at 0.3 and 0.4 no option is left ("do not crowd onto fewer
// options"), option 3 keeps a few more at 0.4, nearly every choice succeeds
// and almost every commuter prefers one option; at 0.1 nearly every choice
// fails and no commuter keeps a preference.
TEST(HelpFigures, WhereTheCrowdSettlesAtEachLevel) {
  for (double level : CriticalLevels) {
    SCOPED_TRACE(level);
    const Outcome o = measure(level);
    for (int k = 0; k < OptionCount; ++k) EXPECT_NEAR(o.meanPassengers[k], 20, 3.5) << k + 1;
    if (level == 0.1) {
      EXPECT_LT(o.successShare, 0.02);
      EXPECT_LT(o.meanPreferring, 1);
    } else if (level == 0.2) {
      EXPECT_NEAR(o.successShare, 0.5, 0.1);
      EXPECT_NEAR(o.meanPreferring, 70, 8);
      for (int k = 0; k < OptionCount; ++k) EXPECT_NEAR(o.meanPassengers[k], 20, 1) << k + 1;
    } else {
      EXPECT_GE(o.fewestPassengers, 8);
      EXPECT_GT(o.successShare, 0.99);
      EXPECT_GT(o.meanPreferring, 99);
      const double others = (o.meanPassengers[0] + o.meanPassengers[1] + o.meanPassengers[3] +
                             o.meanPassengers[4]) / 4;
      if (level == 0.4) {
        EXPECT_GT(o.meanPassengers[2], others + 2);
      } else {
        EXPECT_NEAR(o.meanPassengers[2], others, 1.5);
      }
    }
  }
}
