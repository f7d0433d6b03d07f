/*
 * Turns the command line into batch battles and their CSV. addBatchOptions declares the four
 * battle options, and readBatchParameters reads them over the window's defaults. batchPlan packs
 * the header, the summary columns and a per-run function, and runBatch hands
 * toolkit::runBatchCommand a function that builds that plan from the command line. For each run,
 * batchRun fights one Battle with HeadlessHooks on a source made from the run's seed, and returns
 * one CSV row plus the three measures the summary uses, in the same order as the summary columns.
 */
#include "battlesim/core/batch.h"

#include "battlesim/core/battle.h"
#include "battlesim/core/theory.h"
#include "toolkit/core/batch_main.h"
#include "toolkit/core/random.h"

namespace battlesim {

using toolkit::csvNumber;

// The CSV column list and the defaults named here are the ones batchPlan's header and
// RunParameters hold, so a change to either belongs here too.
const std::string commandLineDescription =
    "battlesim: a two-sided shooting battle. Without --batch it opens its window.\n"
    "\n"
    "Batch mode, with no window and no display needed:\n"
    "  battlesim --batch [--left 1..100] [--right 1..100] [--p-left 0..1] [--p-right 0..1]\n"
    "            [--runs N] [--seed S] [--jobs J] [--summary]\n"
    "writes CSV on standard output, one row per battle:\n"
    "  run,seed,left,right,p_left,p_right,rounds,left_final,right_final,winner\n"
    "--summary gives instead the mean, sd and standard error of rounds and of the\n"
    "final strengths, beside the survivors of the winning side by the square law.\n"
    "Defaults are the window's: Left 100, Right 50, both hitting with 0.1.\n"
    "Example: battlesim --batch --left 100 --right 100 --runs 1000 --seed 1 --summary";

namespace {
// One wording of each accepted range, shared by the option help and the readers so the two cannot
// disagree.
const std::string strengthAccepts = "a whole number from 1 to 100";
const std::string probabilityAccepts = "a number from 0 to 1";
}  // namespace

void addBatchOptions(toolkit::CommandLine& commandLine) {
  commandLine.addBatchOption("left", "N", "Batch: Left's soldiers, 1 to 100 (default 100).",
                             strengthAccepts);
  commandLine.addBatchOption("right", "N", "Batch: Right's soldiers, 1 to 100 (default 50).",
                             strengthAccepts);
  commandLine.addBatchOption("p-left", "P",
                             "Batch: the chance that a shot of Left hits, 0 to 1 (default 0.1).",
                             probabilityAccepts);
  commandLine.addBatchOption("p-right", "P",
                             "Batch: the chance that a shot of Right hits, 0 to 1 (default 0.1). "
                             "Not both 0: such a battle never ends.",
                             probabilityAccepts);
}

// Starts from RunParameters' defaults (Left 100, Right 50, 0.1 each) and overrides only the
// options that are set. readWhole and readReal are given the bounds 1..100 and 0..1.
RunParameters readBatchParameters(const toolkit::CommandLine& commandLine) {
  RunParameters parameters;
  const auto strength = [&](const char* name, int side) {
    const std::string option = name;
    if (commandLine.isSet(option))
      parameters.initialStrength[side] = static_cast<int>(
          toolkit::readWhole(option, commandLine.value(option), 1, 100, strengthAccepts));
  };
  const auto probability = [&](const char* name, int side) {
    const std::string option = name;
    if (commandLine.isSet(option))
      parameters.hitProbability[side] =
          toolkit::readReal(option, commandLine.value(option), 0, 1, probabilityAccepts);
  };
  strength("left", Left);
  strength("right", Right);
  probability("p-left", Left);
  probability("p-right", Right);
  // Checked only after every option is read. So --p-left 0 alone passes, since Right keeps 0.1,
  // while --p-left 0 --p-right 0 becomes a usage error here rather than the battle's
  // NeitherSideCanHit later.
  if (parameters.neitherSideCanHit())
    throw toolkit::UsageError(
        "--p-left and --p-right are both 0: the battle would never end; give one of them a "
        "number above 0, up to 1");
  return parameters;
}

toolkit::RunOutput batchRun(const RunParameters& parameters, int k, std::uint64_t seed) {
  // A fresh source for each run, made from that run's own seed.
  toolkit::UniformSource source = toolkit::UniformSource::forRun(seed);
  HeadlessHooks hooks;  // shows nothing, and draws nothing of the display's
  // HeadlessHooks is final and overrides nothing, so every hook call binds to the empty base
  // version. confirmStart returns true, so start always fights to the end.
  Battle<toolkit::UniformSource, HeadlessHooks> battle(source, parameters, hooks);
  battle.start();
  const PerSide<int>& final = battle.liveStrength;
  toolkit::RunOutput output;
  // When a battle ends exactly one side is at 0, because each hit removes one soldier and the
  // battle stops as soon as a side is gone. So Left still standing means Left won.
  output.rows = toolkit::csvRow({csvNumber(k), csvNumber(seed),
                                 csvNumber(parameters.initialStrength[Left]),
                                 csvNumber(parameters.initialStrength[Right]),
                                 csvNumber(parameters.hitProbability[Left]),
                                 csvNumber(parameters.hitProbability[Right]),
                                 csvNumber(battle.finalRound), csvNumber(final[Left]),
                                 csvNumber(final[Right]), final[Left] > 0 ? "left" : "right"}) +
                '\n';
  // In the order of summaryColumns: rounds, left_final, right_final.
  output.measures = {static_cast<double>(battle.finalRound), static_cast<double>(final[Left]),
                     static_cast<double>(final[Right])};
  return output;
}

toolkit::BatchPlan batchPlan(const RunParameters& parameters) {
  toolkit::BatchPlan plan;
  plan.header = "run,seed,left,right,p_left,p_right,rounds,left_final,right_final,winner";
  plan.summaryColumns = {{"rounds", {}}, {"left_final", {}}, {"right_final", {}}};
  // The square law speaks of the winner's survivors.
  if (const auto survivors = squareLawSurvivors(parameters)) {
    // Survivors above 0 on Left mark Left as the predicted winner; its figure goes to summary
    // column 1 (left_final), and Right's to column 2 (right_final).
    const int winner = (*survivors)[Left] > 0 ? Left : Right;
    plan.summaryColumns[winner == Left ? 1 : 2].theory = (*survivors)[winner];
  }
  // The lambda holds its own copy of the parameters, so the plan does not depend on the caller's
  // object outliving it.
  plan.run = [parameters](int k, std::uint64_t seed) { return batchRun(parameters, k, seed); };
  return plan;
}

// runBatchCommand gets a function that reads the parameters and builds the plan, rather than a
// finished plan, so a UsageError from readBatchParameters is raised inside that call.
int runBatch(const toolkit::CommandLine& commandLine, const toolkit::OutputSink& out) {
  return toolkit::runBatchCommand(
      commandLine, [](const toolkit::CommandLine& c) { return batchPlan(readBatchParameters(c)); },
      out);
}

}  // namespace battlesim
