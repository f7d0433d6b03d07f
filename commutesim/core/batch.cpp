/*
 * Runs the adaptation model without a window for the batch command. batchPlan supplies the CSV
 * header, the summary columns and a function for one run. Each run builds a seeded source, a
 * BatchHooks and an AdaptationRun. The hooks collect the trace rows and count the agents holding a
 * preference in the second half. The counts after the last iteration and that mean become the
 * run's measures and its CSV row.
 */
#include "commutesim/core/batch.h"

#include "commutesim/core/adaptation_run.h"
#include "toolkit/core/batch_main.h"
#include "toolkit/core/random.h"

namespace commutesim {

using toolkit::csvNumber;

const std::string commandLineDescription =
    "commutesim: 100 commuters learn which of five options to take. Without --batch\n"
    "it opens its window.\n"
    "\n"
    "Batch mode, with no window and no display needed:\n"
    "  commutesim --batch [--level 0.1|0.2|0.3|0.4] [--runs N] [--seed S] [--jobs J]\n"
    "             [--summary] [--trace]\n"
    "writes CSV on standard output, one row per run:\n"
    "  run,seed,level,o1,...,o5,pref1,...,pref5,mean_preferring_51_100\n"
    "(passengers and preferring agents of each option after iteration 100, and the\n"
    "mean over iterations 51 to 100 of the number of agents preferring some option);\n"
    "with --trace one row per run and iteration instead, the counts of the window's log:\n"
    "  run,seed,level,iteration,o1,...,o5,pref1,...,pref5\n"
    "--summary gives each column's mean, sd and standard error over the runs.\n"
    "The default level is 0.2.\n"
    "Example: commutesim --batch --seed 7 --trace";

namespace {
const std::string levelAccepts = "0.1, 0.2, 0.3 or 0.4";

// The window's log, as rows; the preferring agents of the second half.
class BatchHooks : public RunHooks {
 public:
  // The prefix is built once, as run number, seed and level joined by commas, and it begins every
  // row this run writes.
  BatchHooks(const BatchSettings& settings, int k, std::uint64_t seed)
      : settings_(settings),
        prefix_(toolkit::csvRow({csvNumber(k), csvNumber(seed), csvNumber(settings.criticalLevel)})) {}

  // The hooks read the iteration and the agents through this pointer, so it has to point at the
  // run's state before the run executes; batchRun sets it.
  const RunState* state = nullptr;
  std::string rows;
  long long preferringSum = 0;

  // The hook receives only the counts, so the iteration number comes from the state. Without
  // --trace it writes nothing.
  void logIteration(const Counts& choiceCounts, const Counts& preferenceCounts) override {
    if (!settings_.trace) return;
    rows += prefix_ + ',' + csvNumber(state->iteration);
    for (int n : choiceCounts) rows += ',' + csvNumber(n);
    for (int n : preferenceCounts) rows += ',' + csvNumber(n);
    rows += '\n';
  }

  void iterationDone() override {
    // Only iterations 51 to 100 count when IterationLimit is 100, which is 50 iterations and the
    // same 50 as the divisor in batchRun. Each agent adds at most 1 per iteration, so the sum
    // stays between 0 and 5000.
    if (state->iteration <= IterationLimit / 2) return;
    // An agent prefers some option when any of its probabilities reaches the threshold.
    for (const Agent& a : state->agents) {
      bool prefers = false;
      for (double p : a.probabilities) prefers = prefers || p >= PreferenceThreshold;
      preferringSum += prefers;
    }
  }

  const std::string& prefix() const { return prefix_; }

 private:
  const BatchSettings& settings_;
  std::string prefix_;
};
}  // namespace

void addBatchOptions(toolkit::CommandLine& commandLine) {
  commandLine.addBatchOption("level", "X",
                             "Batch: the critical level, " + levelAccepts + " (default 0.2).",
                             levelAccepts);
  commandLine.addBatchFlag("trace",
                           "Batch: one row per run and iteration: the counts that the window's "
                           "log shows.");
}

BatchSettings readBatchSettings(const toolkit::CommandLine& commandLine) {
  BatchSettings settings;
  // Only the CriticalLevels values are accepted. Without --level the struct's default of 0.2
  // stays.
  if (commandLine.isSet("level"))
    settings.criticalLevel = toolkit::readChoice("level", commandLine.value("level"),
                                                 {CriticalLevels.begin(), CriticalLevels.end()},
                                                 levelAccepts);
  settings.trace = commandLine.isSet("trace");
  if (settings.trace && commandLine.options().summary)
    throw toolkit::UsageError(
        "--trace and --summary cannot go together: --trace writes every iteration, --summary "
        "only the figures over the runs");
  return settings;
}

toolkit::RunOutput batchRun(const BatchSettings& settings, int k, std::uint64_t seed) {
  toolkit::UniformSource source = toolkit::UniformSource::forRun(seed);
  BatchHooks hooks(settings, k, seed);
  AdaptationRun<toolkit::UniformSource> run(source, hooks, settings.criticalLevel);
  hooks.state = &run.state;
  run.execute();

  toolkit::RunOutput output;
  // The divisor is 100 - 50 = 50. For example, a preferringSum of 4000 gives a mean of 80 agents.
  const double meanPreferring =
      static_cast<double>(hooks.preferringSum) / (IterationLimit - IterationLimit / 2);
  // The measures go in the same order as the summaryColumns that batchPlan lists: o1..o5,
  // pref1..pref5, then the mean.
  for (int n : run.state.choiceCounts) output.measures.push_back(n);
  for (int n : run.state.preferenceCounts) output.measures.push_back(n);
  output.measures.push_back(meanPreferring);
  // With --trace the run's output is its per-iteration rows. Otherwise it is a single row of
  // prefix, final counts and mean, matching the header that batchPlan chooses.
  if (settings.trace) {
    output.rows = std::move(hooks.rows);
  } else {
    output.rows = hooks.prefix();
    for (int n : run.state.choiceCounts) output.rows += ',' + csvNumber(n);
    for (int n : run.state.preferenceCounts) output.rows += ',' + csvNumber(n);
    output.rows += ',' + csvNumber(meanPreferring) + '\n';
  }
  return output;
}

toolkit::BatchPlan batchPlan(const BatchSettings& settings) {
  toolkit::BatchPlan plan;
  std::string counts;
  for (int k = 1; k <= OptionCount; ++k) counts += ",o" + std::to_string(k);
  for (int k = 1; k <= OptionCount; ++k) counts += ",pref" + std::to_string(k);
  // The header's columns must match the row layout that batchRun writes for the same trace
  // setting.
  plan.header = settings.trace ? "run,seed,level,iteration" + counts
                               : "run,seed,level" + counts + ",mean_preferring_51_100";
  for (int k = 1; k <= OptionCount; ++k) plan.summaryColumns.push_back({"o" + std::to_string(k), {}});
  for (int k = 1; k <= OptionCount; ++k)
    plan.summaryColumns.push_back({"pref" + std::to_string(k), {}});
  plan.summaryColumns.push_back({"mean_preferring_51_100", {}});
  // The settings are captured by value, so the plan's run function holds its own copy of them.
  plan.run = [settings](int k, std::uint64_t seed) { return batchRun(settings, k, seed); };
  return plan;
}

int runBatch(const toolkit::CommandLine& commandLine, const toolkit::OutputSink& out) {
  // The settings are read inside the callback, from the command line that runBatchCommand hands to
  // it.
  return toolkit::runBatchCommand(
      commandLine, [](const toolkit::CommandLine& c) { return batchPlan(readBatchSettings(c)); },
      out);
}

}  // namespace commutesim
