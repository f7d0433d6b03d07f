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
  OptionProbabilities Probabilities{};
  double SuccessRate = InitialSuccessRate;
  double FailureRate = InitialFailureRate;
  double CriticalLevel = 0;
  int Choice = 0;  // 1..5, set in every iteration before use
};

// Everything one run holds; made afresh at every Start.
struct RunState {
  std::array<Agent, AgentCount> Agents{};
  int Iteration = 0;
  bool Running = false;
  bool PlotDue = false;
  Counts ChoiceCounts{};
  Counts PreferenceCounts{};
  Counts BlockChoiceSums{};
  Counts BlockPreferenceSums{};
  Counts PrevChoiceSums{};
  Counts PrevPreferenceSums{};
};

// What the run shows, in this order: PaintB1 once at set-up; per iteration
// ShowIteration first, PlotBlock in iterations 10, 20, ..., 100 (before the
// block sums roll over), LogIteration, then IterationDone; LogEnd once at
// the end. The defaults do nothing, so the run also works headless.
class RunHooks {
 public:
  virtual ~RunHooks() = default;
  virtual void PaintB1() {}
  virtual void ShowIteration(int /*iteration*/) {}
  virtual void PlotBlock(const RunState& /*state*/) {}
  virtual void LogIteration(const Counts& /*choiceCounts*/, const Counts& /*preferenceCounts*/) {}
  virtual void IterationDone() {}
  virtual void LogEnd() {}
};

// Option 1..5 that a draw r in [0, 1) selects from the running sums
// c1 = p1, c2 = p1 + p2, ..., c4 = p1 + ... + p4. A draw equal to a sum goes
// to the higher option, so an option with probability 0 is never chosen
// below 5; every draw at or above c4 is option 5 (p5 itself is not read).
inline int ChooseOption(const OptionProbabilities& p, double r) {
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

// One agent's learning step after choosing agent.Choice with crowding share
// `share` (0.01 .. 1.00). Both branches keep the row within 0..1, summing to 1.
inline void Learn(Agent& agent, double share) {
  OptionProbabilities& p = agent.Probabilities;
  const int c = agent.Choice - 1;
  if (share <= agent.CriticalLevel) {
    p[c] += (1 - p[c]) * agent.SuccessRate * (1 - share);
    const double rest = 1 - p[c];
    double others = 0;
    for (int k = 0; k < OptionCount; ++k)
      if (k != c) others += p[k];
    // The others shrink in proportion; when they are all 0 there is nothing to share.
    for (int k = 0; k < OptionCount; ++k)
      if (k != c) p[k] = others > 0 ? rest * p[k] / others : 0.0;
  } else {
    const double loss = p[c] * agent.FailureRate * share;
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

  RunState State;

  void execute() {
    SetUpRun();
    do Iterate();
    while (State.Running);
    hooks_.LogEnd();
  }

  void SetUpRun() {
    hooks_.PaintB1();
    InitAgents();
    ResetCounters();
  }

  void InitAgents() {
    for (Agent& a : State.Agents) {
      a.SuccessRate = InitialSuccessRate;
      a.FailureRate = InitialFailureRate;
      a.Probabilities = {0.0, 0.0, 1.0, 0.0, 0.0};
      a.CriticalLevel = criticalLevel_;
      a.Choice = 0;
    }
  }

  void ResetCounters() {
    source_.reseed();
    State.Running = true;
    State.PlotDue = false;
    State.Iteration = 0;
    State.BlockChoiceSums = {};
    State.BlockPreferenceSums = {};
    State.PrevChoiceSums = StartingBlockSums;
    State.PrevPreferenceSums = StartingBlockSums;
  }

  // One pass of the main loop.
  void Iterate() {
    AdvanceIteration();
    ChooseOptions();
    UpdateAgents();
    AccumulateBlock();
    if (State.PlotDue) {
      hooks_.PlotBlock(State);
      RollOverBlock();
    }
    hooks_.LogIteration(State.ChoiceCounts, State.PreferenceCounts);
    hooks_.IterationDone();
    if (State.Iteration >= IterationLimit) State.Running = false;
  }

  void AdvanceIteration() {
    ++State.Iteration;
    hooks_.ShowIteration(State.Iteration);
  }

  // One draw per agent, in agent order.
  void ChooseOptions() {
    for (Agent& a : State.Agents) a.Choice = ChooseOption(a.Probabilities, source_.real());
  }

  // Count, learn, count preferences.
  void UpdateAgents() {
    CountChoices();
    LearnAll();
    CountPreferences();
  }

  void CountChoices() {
    State.ChoiceCounts = {};
    for (const Agent& a : State.Agents) ++State.ChoiceCounts[a.Choice - 1];
  }

  // The counts stay fixed while the agents learn, so their order does not matter.
  void LearnAll() {
    for (Agent& a : State.Agents)
      Learn(a, static_cast<double>(State.ChoiceCounts[a.Choice - 1]) / AgentCount);
  }

  void CountPreferences() {
    State.PreferenceCounts = {};
    for (const Agent& a : State.Agents)
      for (int k = 0; k < OptionCount; ++k)
        if (a.Probabilities[k] >= PreferenceThreshold) ++State.PreferenceCounts[k];
  }

  void AccumulateBlock() {
    for (int k = 0; k < OptionCount; ++k) {
      State.BlockChoiceSums[k] += State.ChoiceCounts[k];
      State.BlockPreferenceSums[k] += State.PreferenceCounts[k];
    }
    if (State.Iteration % BlockLength == 0) State.PlotDue = true;
  }

  void RollOverBlock() {
    State.PrevChoiceSums = State.BlockChoiceSums;
    State.PrevPreferenceSums = State.BlockPreferenceSums;
    State.BlockChoiceSums = {};
    State.BlockPreferenceSums = {};
    State.PlotDue = false;
  }

 private:
  Source& source_;
  RunHooks& hooks_;
  double criticalLevel_;
};

}  // namespace commutesim
