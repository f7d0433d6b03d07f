#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "commutesim/adaptation_run.h"
#include "commutesim/charts.h"
#include "toolkit/random.h"

using namespace commutesim;
using toolkit::ScriptedSource;
using toolkit::UniformSource;

namespace {

using Row = OptionProbabilities;

void expectRow(const Row& actual, const Row& expected, double tolerance = 1e-12) {
  for (int k = 0; k < OptionCount; ++k)
    EXPECT_NEAR(actual[k], expected[k], tolerance) << "option " << k + 1;
}

// A run over scripted draws, set up and then given agents of our own.
struct ScriptedRun {
  ScriptedSource source;
  RunHooks hooks;
  AdaptationRun<ScriptedSource> run;

  explicit ScriptedRun(double level) : run(source, hooks, level) { run.SetUpRun(); }

  void giveAll(const Row& row) {
    for (Agent& a : run.State.Agents) a.Probabilities = row;
  }
  // The first `count` agents draw `first`, the rest `rest`.
  void script(int count, double first, double rest) {
    for (int i = 0; i < AgentCount; ++i) source.addReal(i < count ? first : rest);
  }
};

}  // namespace

// The worked examples: an agent on option 3 holding (0.1, 0.2, 0.4, 0.2, 0.1)
// at level 0.2, with 15 passengers on the option (success) or 25 (failure).
// The other agents take option 1 and fail there, which leaves agent 1 alone.
TEST(Learning, WorkedSuccessAndFailure) {
  const struct {
    int passengers;
    Row expected;
  } cases[] = {
      {15, {0.0745, 0.149, 0.553, 0.149, 0.0745}},
      {25, {0.1075, 0.2075, 0.37, 0.2075, 0.1075}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passengers);
    ScriptedRun r(0.2);
    r.giveAll({0.1, 0.2, 0.4, 0.2, 0.1});
    r.script(c.passengers, 0.5, 0.05);
    r.run.ChooseOptions();
    r.run.UpdateAgents();
    EXPECT_EQ(r.run.State.ChoiceCounts, (Counts{AgentCount - c.passengers, 0, c.passengers, 0, 0}));
    expectRow(r.run.State.Agents[0].Probabilities, c.expected);
    expectRow(r.run.State.Agents[c.passengers - 1].Probabilities, c.expected);
  }
}

// A share equal to the level is a success for every passenger of the option;
// one passenger more makes it a failure for all of them. At every level of
// the window's table (0.3 included, which 3 x 0.1 would miss).
TEST(Learning, ShareEqualToTheLevelRewardsOneMorePenalises) {
  for (double level : CriticalLevels) {
    const int atLevel = static_cast<int>(std::lround(level * AgentCount));
    for (int passengers : {atLevel, atLevel + 1}) {
      SCOPED_TRACE(::testing::Message() << "level " << level << ", " << passengers);
      ScriptedRun r(level);
      r.giveAll({0.2, 0.2, 0.2, 0.2, 0.2});
      r.script(passengers, 0.1, 0.5);  // option 1, the rest option 3
      r.run.ChooseOptions();
      r.run.UpdateAgents();
      ASSERT_EQ(r.run.State.ChoiceCounts[0], passengers);
      const double s = passengers / 100.0;
      const double expected = passengers == atLevel ? 0.2 + 0.8 * 0.3 * (1 - s)  // gain
                                                    : 0.2 - 0.2 * 0.3 * s;       // loss
      for (int i = 0; i < passengers; ++i)
        ASSERT_NEAR(r.run.State.Agents[i].Probabilities[0], expected, 1e-12) << "agent " << i + 1;
    }
  }
}

// An agent already certain of its successful choice has nothing to share out:
// the row stays as it is, with no division by the zero sum of the others.
TEST(Learning, CertainAgentThatSucceedsKeepsItsRow) {
  Agent a;
  a.CriticalLevel = 0.2;
  a.Probabilities = {0.0, 0.0, 1.0, 0.0, 0.0};
  a.Choice = 3;
  Learn(a, 0.1);
  EXPECT_EQ(a.Probabilities, (Row{0.0, 0.0, 1.0, 0.0, 0.0}));
}

// Draws on and beside the running sums, one agent per case, all through the
// scripted source in agent order.
TEST(ChooseOptions, RunningSumBoundariesGoToTheHigherOption) {
  const Row dyadic = {0.25, 0.25, 0.25, 0.125, 0.125};  // sums .25 .5 .75 .875, exact
  const Row certain = {0.0, 0.0, 1.0, 0.0, 0.0};
  const Row ends = {0.5, 0.0, 0.0, 0.0, 0.5};
  const Row short5 = {0.25, 0.25, 0.25, 0.125, 0.0};  // p5 is not read: c4 decides
  const struct {
    Row row;
    double draw;
    bool justBelow;
    int option;
  } cases[] = {
      {dyadic, 0.0, false, 1},   {dyadic, 0.25, true, 1},  {dyadic, 0.25, false, 2},
      {dyadic, 0.5, true, 2},    {dyadic, 0.5, false, 3},  {dyadic, 0.75, false, 4},
      {dyadic, 0.875, true, 4},  {dyadic, 0.875, false, 5}, {dyadic, 1.0, true, 5},
      {certain, 0.0, false, 3},  {certain, 1.0, true, 3},  {ends, 0.5, false, 5},
      {ends, 0.5, true, 1},      {short5, 0.9, false, 5},
  };
  ScriptedRun r(0.2);
  EXPECT_EQ(r.source.reseeds(), 1);
  const int n = static_cast<int>(std::size(cases));
  for (int i = 0; i < AgentCount; ++i) {
    const auto& c = cases[i % n];
    r.run.State.Agents[i].Probabilities = c.row;  // every case, seven times or more
    r.source.addReal(c.justBelow ? std::nextafter(c.draw, 0.0) : c.draw);
  }
  r.run.ChooseOptions();
  EXPECT_EQ(r.source.remaining(), 0u);  // exactly one draw per agent
  for (int i = 0; i < AgentCount; ++i) {
    const auto& c = cases[i % n];
    EXPECT_EQ(r.run.State.Agents[i].Choice, c.option)
        << "agent " << i + 1 << ", draw " << (c.justBelow ? "just below " : "") << c.draw;
  }
}

// A probability of exactly 0.5 is a preference; just below it is none, and
// an agent may prefer nothing.
TEST(UpdateAgents, PreferenceCountsFromHalfUp) {
  ScriptedRun r(0.2);
  const Row rows[] = {
      {0.5, 0.5, 0.0, 0.0, 0.0},
      {std::nextafter(0.5, 0.0), 0.2, 0.2, 0.1, 0.0},
      {0.2, 0.2, 0.2, 0.2, 0.2},
      {0.0, 0.0, 0.0, 0.0, 1.0},
  };
  for (int i = 0; i < AgentCount; ++i) r.run.State.Agents[i].Probabilities = rows[i % 4];
  r.run.CountPreferences();
  EXPECT_EQ(r.run.State.PreferenceCounts, (Counts{25, 25, 0, 0, 25}));
}

namespace {

// Records what a run shows and checks its state at every step.
struct CheckingHooks : RunHooks {
  const RunState* state = nullptr;
  std::vector<std::string> calls;
  std::vector<QString> lines;
  std::vector<int> shown;
  std::vector<int> plotted;
  int lastIteration = 0;

  void PaintB1() override { calls.push_back("PaintB1"); }
  void ShowIteration(int i) override {
    calls.push_back("Show");
    shown.push_back(i);
  }
  void PlotBlock(const RunState& s) override {
    calls.push_back("Plot");
    plotted.push_back(s.Iteration);
    EXPECT_TRUE(s.PlotDue);
    EXPECT_EQ(std::accumulate(s.BlockChoiceSums.begin(), s.BlockChoiceSums.end(), 0),
              BlockLength * AgentCount);
    if (s.Iteration == BlockLength) {
      EXPECT_EQ(s.PrevChoiceSums, StartingBlockSums);
      EXPECT_EQ(s.PrevPreferenceSums, StartingBlockSums);
    }
  }
  void LogIteration(const Counts& choices, const Counts& preferences) override {
    calls.push_back("Log");
    lines.push_back(LogLine(choices, preferences));
    const RunState& s = *state;
    EXPECT_EQ(std::accumulate(choices.begin(), choices.end(), 0), AgentCount);
    const int preferring = std::accumulate(preferences.begin(), preferences.end(), 0);
    EXPECT_LE(preferring, AgentCount);
    for (int k = 0; k < OptionCount; ++k) EXPECT_GE(preferences[k], 0);
    for (const Agent& a : s.Agents) {
      double sum = 0;
      for (double p : a.Probabilities) {
        ASSERT_GE(p, 0.0);
        ASSERT_LE(p, 1.0);
        sum += p;
      }
      ASSERT_NEAR(sum, 1.0, 1e-9) << "iteration " << s.Iteration;
    }
    if (s.Iteration % BlockLength == 0) {  // rolled over after the plot
      EXPECT_FALSE(s.PlotDue);
      EXPECT_EQ(s.BlockChoiceSums, Counts{});
      EXPECT_EQ(s.BlockPreferenceSums, Counts{});
    }
    if (s.Iteration == 1) {  // every agent took option 3 and failed there
      EXPECT_EQ(choices, (Counts{0, 0, 100, 0, 0}));
      EXPECT_EQ(preferences, (Counts{0, 0, 100, 0, 0}));
      for (const Agent& a : s.Agents) expectRow(a.Probabilities, {0.075, 0.075, 0.7, 0.075, 0.075});
    }
  }
  void IterationDone() override { calls.push_back("Done"); }
  void LogEnd() override {
    calls.push_back("End");
    lines.push_back(EndOfJobLine);
  }
};

}  // namespace

// Many clock-seeded runs at every level: rows stay probabilities, counts add
// up, and every run shows the same sequence of steps and 101 log lines.
TEST(AdaptationRun, InvariantsHoldOverManyClockSeededRuns) {
  UniformSource source;
  std::vector<std::string> expectedCalls = {"PaintB1"};
  for (int i = 1; i <= IterationLimit; ++i) {
    expectedCalls.push_back("Show");
    if (i % BlockLength == 0) expectedCalls.push_back("Plot");
    expectedCalls.push_back("Log");
    expectedCalls.push_back("Done");
  }
  expectedCalls.push_back("End");
  std::vector<int> everyIteration(IterationLimit), everyBlock;
  std::iota(everyIteration.begin(), everyIteration.end(), 1);
  for (int i = BlockLength; i <= IterationLimit; i += BlockLength) everyBlock.push_back(i);

  for (double level : CriticalLevels) {
    std::vector<QString> previousLog;
    for (int n = 0; n < 40; ++n) {
      SCOPED_TRACE(::testing::Message() << "level " << level << ", run " << n);
      CheckingHooks hooks;
      AdaptationRun<UniformSource> run(source, hooks, level);
      hooks.state = &run.State;
      run.execute();
      EXPECT_EQ(hooks.calls, expectedCalls);
      EXPECT_EQ(hooks.shown, everyIteration);
      EXPECT_EQ(hooks.plotted, everyBlock);
      ASSERT_EQ(hooks.lines.size(), 101u);
      EXPECT_EQ(hooks.lines.front(), QStringLiteral("0 0 100 0 0 0 0 100 0 0 "));
      EXPECT_EQ(hooks.lines.back(), QStringLiteral("Normal End of Job"));
      EXPECT_FALSE(run.State.Running);
      EXPECT_EQ(run.State.Iteration, IterationLimit);
      for (const Agent& a : run.State.Agents) {
        EXPECT_EQ(a.CriticalLevel, level);
        EXPECT_EQ(a.SuccessRate, 0.3);
        EXPECT_EQ(a.FailureRate, 0.3);
      }
      // Each run starts a new random sequence from the clock.
      EXPECT_NE(hooks.lines, previousLog);
      previousLog = hooks.lines;
    }
  }
}

// A second run on the same source starts from certain agents again and
// reseeds once more, whatever the first run left.
TEST(AdaptationRun, EverySetUpStartsAfreshAndReseeds) {
  ScriptedSource source;
  RunHooks hooks;
  AdaptationRun<ScriptedSource> run(source, hooks, 0.4);
  for (int i = 0; i < AgentCount * IterationLimit; ++i) source.addReal(i % 7 / 7.0);
  run.execute();
  EXPECT_EQ(source.reseeds(), 1);
  EXPECT_EQ(source.taken(), static_cast<std::size_t>(AgentCount * IterationLimit));
  run.SetUpRun();
  EXPECT_EQ(source.reseeds(), 2);
  for (const Agent& a : run.State.Agents) EXPECT_EQ(a.Probabilities, (Row{0, 0, 1.0, 0, 0}));
  EXPECT_EQ(run.State.Iteration, 0);
  EXPECT_TRUE(run.State.Running);
  EXPECT_EQ(run.State.BlockChoiceSums, Counts{});
  EXPECT_EQ(run.State.PrevChoiceSums, StartingBlockSums);
  EXPECT_EQ(run.State.PrevPreferenceSums, StartingBlockSums);
}
