#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "commutesim/core/adaptation_run.h"
#include "commutesim/core/charts.h"
#include "toolkit/core/random.h"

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

  explicit ScriptedRun(double level) : run(source, hooks, level) { run.setUpRun(); }

  void giveAll(const Row& row) {
    for (Agent& a : run.state.agents) a.probabilities = row;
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
    r.run.chooseOptions();
    r.run.updateAgents();
    EXPECT_EQ(r.run.state.choiceCounts, (Counts{AgentCount - c.passengers, 0, c.passengers, 0, 0}));
    expectRow(r.run.state.agents[0].probabilities, c.expected);
    expectRow(r.run.state.agents[c.passengers - 1].probabilities, c.expected);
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
      r.run.chooseOptions();
      r.run.updateAgents();
      ASSERT_EQ(r.run.state.choiceCounts[0], passengers);
      const double s = passengers / 100.0;
      const double expected = passengers == atLevel ? 0.2 + 0.8 * 0.3 * (1 - s)  // gain
                                                    : 0.2 - 0.2 * 0.3 * s;       // loss
      for (int i = 0; i < passengers; ++i)
        ASSERT_NEAR(r.run.state.agents[i].probabilities[0], expected, 1e-12) << "agent " << i + 1;
    }
  }
}

// An agent already certain of its successful choice has nothing to share out:
// the row stays as it is, with no division by the zero sum of the others.
TEST(Learning, CertainAgentThatSucceedsKeepsItsRow) {
  Agent a;
  a.criticalLevel = 0.2;
  a.probabilities = {0.0, 0.0, 1.0, 0.0, 0.0};
  a.choice = 3;
  learn(a, 0.1);
  EXPECT_EQ(a.probabilities, (Row{0.0, 0.0, 1.0, 0.0, 0.0}));
}

// Draws on and beside the running sums, one agent per case, all through the
// scripted source in agent order.
TEST(chooseOptions, RunningSumBoundariesGoToTheHigherOption) {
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
    r.run.state.agents[i].probabilities = c.row;  // every case, seven times or more
    r.source.addReal(c.justBelow ? std::nextafter(c.draw, 0.0) : c.draw);
  }
  r.run.chooseOptions();
  EXPECT_EQ(r.source.remaining(), 0u);  // exactly one draw per agent
  for (int i = 0; i < AgentCount; ++i) {
    const auto& c = cases[i % n];
    EXPECT_EQ(r.run.state.agents[i].choice, c.option)
        << "agent " << i + 1 << ", draw " << (c.justBelow ? "just below " : "") << c.draw;
  }
}

// A probability of exactly 0.5 is a preference; just below it is none, and
// an agent may prefer nothing.
TEST(updateAgents, PreferenceCountsFromHalfUp) {
  ScriptedRun r(0.2);
  const Row rows[] = {
      {0.5, 0.5, 0.0, 0.0, 0.0},
      {std::nextafter(0.5, 0.0), 0.2, 0.2, 0.1, 0.0},
      {0.2, 0.2, 0.2, 0.2, 0.2},
      {0.0, 0.0, 0.0, 0.0, 1.0},
  };
  for (int i = 0; i < AgentCount; ++i) r.run.state.agents[i].probabilities = rows[i % 4];
  r.run.countPreferences();
  EXPECT_EQ(r.run.state.preferenceCounts, (Counts{25, 25, 0, 0, 25}));
}

namespace {

// Records what a run shows and checks its state at every step.
struct CheckingHooks : RunHooks {
  const RunState* state = nullptr;
  std::vector<std::string> calls;
  std::vector<std::string> lines;
  std::vector<int> shown;
  std::vector<int> plotted;
  int lastIteration = 0;

  void frameCharts() override { calls.push_back("Frame"); }
  void showIteration(int i) override {
    calls.push_back("Show");
    shown.push_back(i);
  }
  void plotBlock(const RunState& s) override {
    calls.push_back("Plot");
    plotted.push_back(s.iteration);
    EXPECT_TRUE(s.plotDue);
    EXPECT_EQ(std::accumulate(s.blockChoiceSums.begin(), s.blockChoiceSums.end(), 0),
              BlockLength * AgentCount);
    if (s.iteration == BlockLength) {
      EXPECT_EQ(s.previousChoiceSums, StartingBlockSums);
      EXPECT_EQ(s.previousPreferenceSums, StartingBlockSums);
    }
  }
  void logIteration(const Counts& choices, const Counts& preferences) override {
    calls.push_back("Log");
    lines.push_back(logLine(choices, preferences));
    const RunState& s = *state;
    EXPECT_EQ(std::accumulate(choices.begin(), choices.end(), 0), AgentCount);
    const int preferring = std::accumulate(preferences.begin(), preferences.end(), 0);
    EXPECT_LE(preferring, AgentCount);
    for (int k = 0; k < OptionCount; ++k) EXPECT_GE(preferences[k], 0);
    for (const Agent& a : s.agents) {
      double sum = 0;
      for (double p : a.probabilities) {
        ASSERT_GE(p, 0.0);
        ASSERT_LE(p, 1.0);
        sum += p;
      }
      ASSERT_NEAR(sum, 1.0, 1e-9) << "iteration " << s.iteration;
    }
    if (s.iteration % BlockLength == 0) {  // rolled over after the plot
      EXPECT_FALSE(s.plotDue);
      EXPECT_EQ(s.blockChoiceSums, Counts{});
      EXPECT_EQ(s.blockPreferenceSums, Counts{});
    }
    if (s.iteration == 1) {  // every agent took option 3 and failed there
      EXPECT_EQ(choices, (Counts{0, 0, 100, 0, 0}));
      EXPECT_EQ(preferences, (Counts{0, 0, 100, 0, 0}));
      for (const Agent& a : s.agents) expectRow(a.probabilities, {0.075, 0.075, 0.7, 0.075, 0.075});
    }
  }
  void iterationDone() override { calls.push_back("Done"); }
  void logEnd() override {
    calls.push_back("End");
    lines.push_back(std::string(EndOfJobLine));
  }
};

}  // namespace

// Many clock-seeded runs at every level: rows stay probabilities, counts add
// up, and every run shows the same sequence of steps and 101 log lines.
TEST(AdaptationRun, InvariantsHoldOverManyClockSeededRuns) {
  UniformSource source;
  std::vector<std::string> expectedCalls = {"Frame"};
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
    std::vector<std::string> previousLog;
    for (int n = 0; n < 40; ++n) {
      SCOPED_TRACE(::testing::Message() << "level " << level << ", run " << n);
      CheckingHooks hooks;
      AdaptationRun<UniformSource> run(source, hooks, level);
      hooks.state = &run.state;
      run.execute();
      EXPECT_EQ(hooks.calls, expectedCalls);
      EXPECT_EQ(hooks.shown, everyIteration);
      EXPECT_EQ(hooks.plotted, everyBlock);
      ASSERT_EQ(hooks.lines.size(), 101u);
      EXPECT_EQ(hooks.lines.front(), "0 0 100 0 0 0 0 100 0 0 ");
      EXPECT_EQ(hooks.lines.back(), "Normal End of Job");
      EXPECT_FALSE(run.state.running);
      EXPECT_EQ(run.state.iteration, IterationLimit);
      for (const Agent& a : run.state.agents) {
        EXPECT_EQ(a.criticalLevel, level);
        EXPECT_EQ(a.successRate, 0.3);
        EXPECT_EQ(a.failureRate, 0.3);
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
  run.setUpRun();
  EXPECT_EQ(source.reseeds(), 2);
  for (const Agent& a : run.state.agents) EXPECT_EQ(a.probabilities, (Row{0, 0, 1.0, 0, 0}));
  EXPECT_EQ(run.state.iteration, 0);
  EXPECT_TRUE(run.state.running);
  EXPECT_EQ(run.state.blockChoiceSums, Counts{});
  EXPECT_EQ(run.state.previousChoiceSums, StartingBlockSums);
  EXPECT_EQ(run.state.previousPreferenceSums, StartingBlockSums);
}

// A step is one iteration: its hundred draws and its hook calls, true until
// the last iteration. Before begin and after the last iteration a step does
// nothing, and the end line waits for finish.
TEST(AdaptationRun, AStepIsOneIteration) {
  ScriptedSource source;
  CheckingHooks hooks;
  AdaptationRun<ScriptedSource> run(source, hooks, 0.3);
  hooks.state = &run.state;
  EXPECT_FALSE(run.step());
  EXPECT_TRUE(hooks.calls.empty());
  run.begin();
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"Frame"});
  EXPECT_EQ(source.reseeds(), 1);
  for (int i = 0; i < AgentCount * IterationLimit; ++i) source.addReal(i % 13 / 13.0);
  for (int i = 1; i <= IterationLimit; ++i) {
    SCOPED_TRACE(i);
    hooks.calls.clear();
    EXPECT_EQ(run.step(), i < IterationLimit);
    std::vector<std::string> expected = {"Show"};
    if (i % BlockLength == 0) expected.push_back("Plot");
    expected.insert(expected.end(), {"Log", "Done"});
    EXPECT_EQ(hooks.calls, expected);
    EXPECT_EQ(run.state.iteration, i);
    EXPECT_EQ(source.taken(), static_cast<std::size_t>(AgentCount * i));
  }
  hooks.calls.clear();
  EXPECT_FALSE(run.step());
  EXPECT_TRUE(hooks.calls.empty());
  run.finish();
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"End"});
}
