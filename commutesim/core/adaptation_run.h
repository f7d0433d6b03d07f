#pragma once
// The adaptation model: 100 commuters choose one of five options again and
// again, each from its own five probabilities. A choice succeeds when the
// share of all commuters on the same option is at most the critical level:
// the commuter then raises its probability for the option; otherwise it
// lowers it and spreads what it took over the other four options.
// The run knows nothing of the screen: it reaches it through RunHooks.
#include <array>

namespace commutesim {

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
// c1 = p1, c2 = p1 + p2, ..., c4 = p1 + ... + p4: the first option whose sum
// exceeds r. A draw equal to a sum goes to the higher option, so an option with
// probability 0 is never chosen below 5; every draw at or above c4 is option 5
// (p5 itself is not read). The sums never decrease, so counting the sums that
// r reaches gives that option without a branch to guess.
inline int chooseOption(const OptionProbabilities& p, double r) {
  const double c1 = p[0];
  const double c2 = c1 + p[1];
  const double c3 = c2 + p[2];
  const double c4 = c3 + p[3];
  return 1 + (r >= c1) + (r >= c2) + (r >= c3) + (r >= c4);
}

// The learning steps work on a row as two pairs of options and a fifth
// (GCC and Clang vector types: each lane is rounded exactly as a lone double
// would be), and choose between values by masks instead of branches.
namespace lanes {
using Pair = double __attribute__((vector_size(16)));
using PairMask = long long __attribute__((vector_size(16)));

struct Row {
  Pair low, high, fifth;  // options 1 and 2, 3 and 4, 5 (and a spare 0)
};
inline Row load(const OptionProbabilities& p) {
  return {Pair{p[0], p[1]}, Pair{p[2], p[3]}, Pair{p[4], 0.0}};
}
inline void store(OptionProbabilities& p, const Row& r) {
  p = {r.low[0], r.low[1], r.high[0], r.high[1], r.fifth[0]};
}
// Lanes of `when` where the mask is set, of `otherwise` elsewhere.
inline Pair select(PairMask mask, Pair when, Pair otherwise) {
  return (Pair)(((PairMask)when & mask) | ((PairMask)otherwise & ~mask));
}
struct Masks {
  PairMask low, high, fifth;
};
// The lanes of option c (0..4).
inline Masks optionMasks(int c) {
  const PairMask cs = {c, c};
  return {PairMask{0, 1} == cs, PairMask{2, 3} == cs, PairMask{4, 5} == cs};
}
}  // namespace lanes

// The learning step of a success on option c (0..4) with crowding share
// `share`: the option gains, and the others shrink in proportion to what they
// hold; when they all hold 0 there is nothing to share. Every value is formed
// by the same operations, in the same order, as the option-by-option loop
//   p[c] += (1 - p[c]) * successRate * (1 - share);
//   others = sum of p[k], k != c, from k = 0 up;
//   p[k] = others > 0 ? (1 - p[c]) * p[k] / others : 0, k != c;
// so the results are the same bit for bit.
inline void reward(OptionProbabilities& p, int c, double successRate, double share) {
  using namespace lanes;
  const Row row = load(p);
  const Masks option = optionMasks(c);
  const double gained = p[c] + (1 - p[c]) * successRate * (1 - share);
  const double rest = 1 - gained;
  const Pair zero = {0.0, 0.0};
  const Pair low = select(option.low, zero, row.low), high = select(option.high, zero, row.high);
  const Pair fifth = select(option.fifth, zero, row.fifth);
  // 0 + x is x, so the sum starts at the first term.
  const double others = low[0] + low[1] + high[0] + high[1] + fifth[0];
  const PairMask shared = -PairMask{others > 0, others > 0};
  const double divisor = others > 0 ? others : 1.0;
  const Pair mine = {gained, gained};
  store(p, {select(option.low, mine, select(shared, rest * row.low / divisor, zero)),
            select(option.high, mine, select(shared, rest * row.high / divisor, zero)),
            select(option.fifth, mine, select(shared, rest * row.fifth / divisor, zero))});
}

// The learning step of a failure on option c (0..4): the option loses a part
// of what it holds, and the other four share the loss equally.
inline void penalise(OptionProbabilities& p, int c, double failureRate, double share) {
  using namespace lanes;
  const Row row = load(p);
  const Masks option = optionMasks(c);
  const double loss = p[c] * failureRate * share;
  const double spread = loss / 4;
  const double kept = p[c] - loss;
  const Pair mine = {kept, kept};
  store(p, {select(option.low, mine, row.low + spread), select(option.high, mine, row.high + spread),
            select(option.fifth, mine, row.fifth + spread)});
}

// One agent's learning step after choosing agent.choice with crowding share
// `share` (0.01 .. 1.00). Both branches keep the row within 0..1, summing to 1.
inline void learn(Agent& agent, double share) {
  const int c = agent.choice - 1;
  if (share <= agent.criticalLevel)
    reward(agent.probabilities, c, agent.successRate, share);
  else
    penalise(agent.probabilities, c, agent.failureRate, share);
}

// One whole run: set-up, exactly IterationLimit iterations, the end line;
// or the same run a step at a time. Source gives uniform reals in [0, 1) and
// is reseeded at every set-up.
template <class Source>
class AdaptationRun {
 public:
  AdaptationRun(Source& source, RunHooks& hooks, double criticalLevel)
      : source_(source), hooks_(hooks), criticalLevel_(criticalLevel) {}

  RunState state;

  void execute() {
    begin();
    while (step()) {
    }
    finish();
  }

  // A run taken a step at a time: begin sets it up, each step is one
  // iteration (false once the last is done, and then it does nothing), and
  // finish writes the end line. Whoever drives it, the same draws and hook
  // calls in the same order.
  void begin() { setUpRun(); }
  bool step() {
    if (!state.running) return false;
    iterate();
    return state.running;
  }
  void finish() { hooks_.logEnd(); }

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

  // One draw per agent, in agent order, all taken before any is used.
  void chooseOptions() {
    std::array<double, AgentCount> draws;
    for (double& r : draws) r = source_.real();
    for (int i = 0; i < AgentCount; ++i)
      state.agents[i].choice = chooseOption(state.agents[i].probabilities, draws[i]);
  }

  // Count, learn, count preferences.
  void updateAgents() {
    countChoices();
    learnAll();
    countPreferences();
  }

  // Counted in registers: a count in memory, raised by agents one after another,
  // would make each agent wait for the one before.
  void countChoices() {
    int n1 = 0, n2 = 0, n3 = 0, n4 = 0, n5 = 0;
    for (const Agent& a : state.agents) {
      n1 += a.choice == 1;
      n2 += a.choice == 2;
      n3 += a.choice == 3;
      n4 += a.choice == 4;
      n5 += a.choice == 5;
    }
    state.choiceCounts = {n1, n2, n3, n4, n5};
  }

  // The counts stay fixed while the agents learn, so their order does not
  // matter. Every agent of the run has the run's critical level, so the share
  // and the outcome are worked out once per option; the agents are then split
  // into those rewarded and those penalised, and each group learns in a loop
  // with no per-agent branch to guess (at level 0.2 the outcome is a coin toss).
  void learnAll() {
    std::array<double, OptionCount> share;
    std::array<bool, OptionCount> succeeded;
    for (int k = 0; k < OptionCount; ++k) {
      share[k] = static_cast<double>(state.choiceCounts[k]) / AgentCount;
      succeeded[k] = share[k] <= criticalLevel_;
    }
    std::array<int, AgentCount> order;
    int rewarded = 0, penalisedFrom = AgentCount;
    for (int i = 0; i < AgentCount; ++i) {
      const bool success = succeeded[state.agents[i].choice - 1];
      order[success ? rewarded : penalisedFrom - 1] = i;
      rewarded += success;
      penalisedFrom -= !success;
    }
    for (int j = 0; j < rewarded; ++j) {
      Agent& a = state.agents[order[j]];
      const int c = a.choice - 1;
      reward(a.probabilities, c, a.successRate, share[c]);
    }
    for (int j = penalisedFrom; j < AgentCount; ++j) {
      Agent& a = state.agents[order[j]];
      const int c = a.choice - 1;
      penalise(a.probabilities, c, a.failureRate, share[c]);
    }
  }

  // Counted two options at a time, in registers (a set mask lane is -1).
  void countPreferences() {
    using namespace lanes;
    const Pair threshold = {PreferenceThreshold, PreferenceThreshold};
    PairMask low = {0, 0}, high = {0, 0}, fifth = {0, 0};
    for (const Agent& a : state.agents) {
      const Row row = load(a.probabilities);
      low -= row.low >= threshold;
      high -= row.high >= threshold;
      fifth -= row.fifth >= threshold;
    }
    state.preferenceCounts = {int(low[0]), int(low[1]), int(high[0]), int(high[1]), int(fifth[0])};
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

}  // namespace commutesim
