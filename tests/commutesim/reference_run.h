#pragma once
// The adaptation model written straightforwardly, one agent after another with
// a branch per decision: the engine's tests check, bit for bit, that the
// engine's faster loops compute exactly what this does.
//
// The adaptation model: 100 commuters choose one of five options again and
// again, each from its own five probabilities. A choice succeeds when the
// share of all commuters on the same option is at most the critical level:
// the commuter then raises its probability for the option; otherwise it
// lowers it and spreads what it took over the other four options.
// The run knows nothing of the screen: it reaches it through RunHooks.
#include <array>

namespace commutesim::reference {

inline constexpr int AgentCount = 100;
inline constexpr int OptionCount = 5;
inline constexpr int BlockLength = 10;
inline constexpr int IterationLimit = 100;
inline constexpr double InitialSuccessRate = 0.3;
inline constexpr double InitialFailureRate = 0.3;
// A probability at or above this counts as a preference for the option.
inline constexpr double PreferenceThreshold = 0.5;

// The critical levels of the "X critical" group, by item. Written as
// literals, not as multiples of 0.1: 3 x 0.1 is not the double nearest 0.3,
// and a share of exactly 30 of 100 must still count as a success there.
inline constexpr std::array<double, 4> CriticalLevels = {0.1, 0.2, 0.3, 0.4};

// Per option; option k (1..5) is at index k - 1.
using OptionProbabilities = std::array<double, OptionCount>;
using Counts = std::array<int, OptionCount>;

// What one block of ten iterations gives when every commuter takes option 3.
inline constexpr Counts StartingBlockSums = {0, 0, BlockLength * AgentCount, 0, 0};

struct Agent {
  OptionProbabilities probabilities{};
  double successRate = InitialSuccessRate;
  double failureRate = InitialFailureRate;
  double criticalLevel = 0;
  int choice = 0;  // 1..5, set in every iteration before use
};

// Everything one run holds; made afresh at every Start.
struct RunState {
  std::array<Agent, AgentCount> agents{};
  int iteration = 0;
  bool running = false;
  bool plotDue = false;
  Counts choiceCounts{};
  Counts preferenceCounts{};
  Counts blockChoiceSums{};
  Counts blockPreferenceSums{};
  Counts previousChoiceSums{};
  Counts previousPreferenceSums{};
};

// What the run shows, in this order: frameCharts once at set-up; per iteration
// showIteration first, plotBlock in iterations 10, 20, ..., 100 (before the
// block sums roll over), logIteration, then iterationDone; logEnd once at
// the end. The defaults do nothing, so the run also works headless.
class RunHooks {
 public:
  virtual ~RunHooks() = default;
  virtual void frameCharts() {}
  virtual void showIteration(int /*iteration*/) {}
  virtual void plotBlock(const RunState& /*state*/) {}
  virtual void logIteration(const Counts& /*choiceCounts*/, const Counts& /*preferenceCounts*/) {}
  virtual void iterationDone() {}
  virtual void logEnd() {}
};

// Option 1..5 that a draw r in [0, 1) selects from the running sums
// c1 = p1, c2 = p1 + p2, ..., c4 = p1 + ... + p4. A draw equal to a sum goes
// to the higher option, so an option with probability 0 is never chosen
// below 5; every draw at or above c4 is option 5 (p5 itself is not read).
inline int chooseOption(const OptionProbabilities& p, double r) {
  double sum = p[0];
  if (r < sum) return 1;
  sum += p[1];
  if (r < sum) return 2;
  sum += p[2];
  if (r < sum) return 3;
  sum += p[3];
  if (r < sum) return 4;
  return 5;
}

// One agent's learning step after choosing agent.choice with crowding share
// `share` (0.01 .. 1.00). Both branches keep the row within 0..1, summing to 1.
inline void learn(Agent& agent, double share) {
  OptionProbabilities& p = agent.probabilities;
  const int c = agent.choice - 1;
  if (share <= agent.criticalLevel) {
    p[c] += (1 - p[c]) * agent.successRate * (1 - share);
    const double rest = 1 - p[c];
    double others = 0;
    for (int k = 0; k < OptionCount; ++k)
      if (k != c) others += p[k];
    // The others shrink in proportion; when they are all 0 there is nothing to share.
    for (int k = 0; k < OptionCount; ++k)
      if (k != c) p[k] = others > 0 ? rest * p[k] / others : 0.0;
  } else {
    const double loss = p[c] * agent.failureRate * share;
    p[c] -= loss;
    for (int k = 0; k < OptionCount; ++k)
      if (k != c) p[k] += loss / 4;
  }
}

// One whole run: set-up, exactly IterationLimit iterations, the end line.
// Source gives uniform reals in [0, 1) and is reseeded at every set-up.
template <class Source>
class AdaptationRun {
 public:
  AdaptationRun(Source& source, RunHooks& hooks, double criticalLevel)
      : source_(source), hooks_(hooks), criticalLevel_(criticalLevel) {}

  RunState state;

  void execute() {
    setUpRun();
    do iterate();
    while (state.running);
    hooks_.logEnd();
  }

  void setUpRun() {
    hooks_.frameCharts();
    initAgents();
    resetCounters();
  }

  void initAgents() {
    for (Agent& a : state.agents) {
      a.successRate = InitialSuccessRate;
      a.failureRate = InitialFailureRate;
      a.probabilities = {0.0, 0.0, 1.0, 0.0, 0.0};
      a.criticalLevel = criticalLevel_;
      a.choice = 0;
    }
  }

  void resetCounters() {
    source_.reseed();
    state.running = true;
    state.plotDue = false;
    state.iteration = 0;
    state.blockChoiceSums = {};
    state.blockPreferenceSums = {};
    state.previousChoiceSums = StartingBlockSums;
    state.previousPreferenceSums = StartingBlockSums;
  }

  // One pass of the main loop.
  void iterate() {
    advanceIteration();
    chooseOptions();
    updateAgents();
    accumulateBlock();
    if (state.plotDue) {
      hooks_.plotBlock(state);
      rollOverBlock();
    }
    hooks_.logIteration(state.choiceCounts, state.preferenceCounts);
    hooks_.iterationDone();
    if (state.iteration >= IterationLimit) state.running = false;
  }

  void advanceIteration() {
    ++state.iteration;
    hooks_.showIteration(state.iteration);
  }

  // One draw per agent, in agent order.
  void chooseOptions() {
    for (Agent& a : state.agents) a.choice = chooseOption(a.probabilities, source_.real());
  }

  // Count, learn, count preferences.
  void updateAgents() {
    countChoices();
    learnAll();
    countPreferences();
  }

  void countChoices() {
    state.choiceCounts = {};
    for (const Agent& a : state.agents) ++state.choiceCounts[a.choice - 1];
  }

  // The counts stay fixed while the agents learn, so their order does not matter.
  void learnAll() {
    for (Agent& a : state.agents)
      learn(a, static_cast<double>(state.choiceCounts[a.choice - 1]) / AgentCount);
  }

  void countPreferences() {
    state.preferenceCounts = {};
    for (const Agent& a : state.agents)
      for (int k = 0; k < OptionCount; ++k)
        if (a.probabilities[k] >= PreferenceThreshold) ++state.preferenceCounts[k];
  }

  void accumulateBlock() {
    for (int k = 0; k < OptionCount; ++k) {
      state.blockChoiceSums[k] += state.choiceCounts[k];
      state.blockPreferenceSums[k] += state.preferenceCounts[k];
    }
    if (state.iteration % BlockLength == 0) state.plotDue = true;
  }

  void rollOverBlock() {
    state.previousChoiceSums = state.blockChoiceSums;
    state.previousPreferenceSums = state.blockPreferenceSums;
    state.blockChoiceSums = {};
    state.blockPreferenceSums = {};
    state.plotDue = false;
  }

 private:
  Source& source_;
  RunHooks& hooks_;
  double criticalLevel_;
};

}  // namespace commutesim::reference
