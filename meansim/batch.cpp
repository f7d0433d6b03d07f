/*
 * Implements meansim's batch mode. addBatchOptions registers three options, readBatchSettings
 * turns their text into list indices and a population, and batchPlan builds the CSV header, the
 * summary columns with their predicted values, and a callback that does one run. runBatch hands
 * that plan to the toolkit's batch driver. Each run feeds a seeded uniform source into a
 * SamplingRun, whose hook records every sample mean, and reports their mean, standard deviation
 * and class counts both as one CSV row and as numbers for the summary.
 */
#include "meansim/batch.h"

#include <cmath>
#include <vector>

#include "meansim/population.h"
#include "toolkit/batch_main.h"
#include "toolkit/random.h"

namespace meansim {

using toolkit::csvNumber;

// The run columns named here follow the order in which batchRun fills its row.
const QString commandLineDescription = QStringLiteral(
    "meansim: the central limit theorem. Without --batch it opens its window.\n"
    "\n"
    "Batch mode, with no window and no display needed:\n"
    "  meansim --batch [--sample-size 10|30|50|100] [--repetitions 100|500|1000|2000]\n"
    "          [--population P1,P2,P3,P4,P5] [--runs N] [--seed S] [--jobs J] [--summary]\n"
    "writes CSV on standard output, one row per run:\n"
    "  run,seed,sample_size,repetitions,mean_of_means,sd_of_means,c1,...,c20\n"
    "(c1..c20: how many sample means fell in each class of width 5). --summary\n"
    "gives instead each column's mean, sd and standard error over the runs, beside\n"
    "the population mean and sigma / sqrt(n). Defaults: sample size 30, 500\n"
    "repetitions, the population 0.4,0.2,0.1,0.1,0.2 of the values 0,25,50,75,100.\n"
    "Example: meansim --batch --sample-size 10 --repetitions 2000 --runs 100 --seed 1");

namespace {
// Each accepts text serves twice, in the option's help line and in the usage error for a refused
// value, so the two say the same.
const QString sampleSizeAccepts = QStringLiteral("10, 30, 50 or 100");
const QString repetitionsAccepts = QStringLiteral("100, 500, 1000 or 2000");
const QString populationAccepts = QStringLiteral(
    "five probabilities P1,P2,P3,P4,P5 of the values 0, 25, 50, 75, 100, each at least 0 "
    "and together 1");

// Index of the first entry equal to value, or -1 when there is none; readBatchSettings turns -1
// into a usage error. The int entries are compared with a double, so a whole 30 matches the entry
// 30.
template <std::size_t N>
int itemOf(const std::array<int, N>& items, double value) {
  for (std::size_t i = 0; i < N; ++i)
    if (items[i] == value) return static_cast<int>(i);
  return -1;
}

// Collects every sample's mean.
class MeanRecorder : public SamplingHooks {
 public:
  // Filled in the order the run reports its means; batchRun takes its size as the number of
  // samples.
  std::vector<double> means;
  void sampleMeanTaken(double mean) override { means.push_back(mean); }
};
}  // namespace

// Only registers the options; readBatchSettings reads them later and keeps BatchSettings' own
// defaults for any option left unset.
void addBatchOptions(toolkit::CommandLine& commandLine) {
  commandLine.addBatchOption(QStringLiteral("sample-size"), QStringLiteral("n"),
                             QStringLiteral("Batch: values in each sample: ") + sampleSizeAccepts +
                                 QStringLiteral(" (default 30)."),
                             sampleSizeAccepts);
  commandLine.addBatchOption(QStringLiteral("repetitions"), QStringLiteral("R"),
                             QStringLiteral("Batch: samples in each run: ") + repetitionsAccepts +
                                 QStringLiteral(" (default 500)."),
                             repetitionsAccepts);
  commandLine.addBatchOption(QStringLiteral("population"), QStringLiteral("P1,P2,P3,P4,P5"),
                             QStringLiteral("Batch: the population, as ") + populationAccepts +
                                 QStringLiteral(" (default 0.4,0.2,0.1,0.1,0.2)."),
                             populationAccepts);
}

Population readPopulation(const QString& text) {
  const QStringList parts = text.split(u',');
  // The count is checked before any value is read. QString::split keeps empty parts, so
  // "0.4,0.2,0.1,0.1,0.2," has six parts and is refused.
  if (parts.size() != 5) throw toolkit::UsageError(toolkit::notAccepted(
      QStringLiteral("population"), text, populationAccepts));
  Population population{};
  double sum = 0;
  for (int k = 0; k < 5; ++k) {
    // Blanks around a value are allowed ("0.4, 0.2, ..."), as a list is often written.
    population[static_cast<std::size_t>(k)] = toolkit::readReal(
        QStringLiteral("population"), parts[k].trimmed(), 0, 1, populationAccepts);
    sum += population[static_cast<std::size_t>(k)];
  }
  // The 1e-9 tolerance lets a decimal list whose binary sum is off only by rounding pass; a sum of
  // 1.000000002 is 2e-9 off and is refused.
  if (std::abs(sum - 1) > 1e-9) {
    // The sum rounded for reading: 6 significant digits, or as many more as
    // it takes not to read as 1.
    QString shown;
    // For 1.000000002, 6 to 9 digits give "1", which reads as 1, so the loop goes on to 10 digits,
    // "1.000000002", and stops there; a sum of 0.9 stops at once with "0.9".
    for (int digits = 6; digits <= 17; ++digits) {
      shown = QString::number(sum, 'g', digits);
      if (shown.toDouble() != 1) break;
    }
    throw toolkit::UsageError(
        toolkit::notAccepted(QStringLiteral("population"), text, populationAccepts) +
        QStringLiteral(" (these add up to %1)").arg(shown));
  }
  return population;
}

BatchSettings readBatchSettings(const toolkit::CommandLine& commandLine) {
  BatchSettings settings;
  if (commandLine.isSet(QStringLiteral("sample-size"))) {
    const QString text = commandLine.value(QStringLiteral("sample-size"));
    // Two checks: readWhole bounds the value to 1..100, then it must be one of SampleSizes. A
    // value of 20 passes the first and fails the second, and either way the error names the same
    // accepted list.
    settings.sampleSizeItem = itemOf(
        SampleSizes, static_cast<double>(toolkit::readWhole(QStringLiteral("sample-size"), text, 1,
                                                            100, sampleSizeAccepts)));
    if (settings.sampleSizeItem < 0)
      throw toolkit::UsageError(
          toolkit::notAccepted(QStringLiteral("sample-size"), text, sampleSizeAccepts));
  }
  if (commandLine.isSet(QStringLiteral("repetitions"))) {
    const QString text = commandLine.value(QStringLiteral("repetitions"));
    // Same two steps for repetitions, bounded to 1..2000 first.
    settings.repetitionItem = itemOf(
        RepetitionCounts, static_cast<double>(toolkit::readWhole(
                              QStringLiteral("repetitions"), text, 1, 2000, repetitionsAccepts)));
    if (settings.repetitionItem < 0)
      throw toolkit::UsageError(
          toolkit::notAccepted(QStringLiteral("repetitions"), text, repetitionsAccepts));
  }
  if (commandLine.isSet(QStringLiteral("population")))
    settings.population = readPopulation(commandLine.value(QStringLiteral("population")));
  return settings;
}

// The source is built from seed alone, so a run depends only on the settings and its seed.
toolkit::RunOutput batchRun(const BatchSettings& settings, int k, std::uint64_t seed) {
  toolkit::UniformSource source = toolkit::UniformSource::forRun(seed);
  MeanRecorder hooks;
  SamplingRun<toolkit::UniformSource> run(source, hooks, settings.population);
  run.execute(settings.sampleSizeItem, settings.repetitionItem);

  const auto& means = hooks.means;
  double sum = 0;
  for (double m : means) sum += m;
  const double meanOfMeans = sum / static_cast<double>(means.size());
  double squares = 0;
  for (double m : means) squares += (m - meanOfMeans) * (m - meanOfMeans);
  // Divides by the count minus one, the sample standard deviation: 500 means divide their squares
  // by 499.
  const double sdOfMeans = std::sqrt(squares / static_cast<double>(means.size() - 1));

  toolkit::RunOutput output;
  // Sample size and repetition count come from the run, which maps the item indices to actual
  // numbers.
  std::vector<std::string> fields = {csvNumber(k), csvNumber(seed), csvNumber(run.sampleSize),
                                     csvNumber(run.repetitionCount), csvNumber(meanOfMeans),
                                     csvNumber(sdOfMeans)};
  // measures repeats the row after its first four fields, in the order of plan.summaryColumns
  // (mean_of_means, sd_of_means, c1, c2, ...); the two must stay aligned.
  output.measures = {meanOfMeans, sdOfMeans};
  for (int count : run.meanClassCounts) {
    fields.push_back(csvNumber(count));
    output.measures.push_back(count);
  }
  output.rows = toolkit::csvRow(fields) + '\n';
  return output;
}

toolkit::BatchPlan batchPlan(const BatchSettings& settings) {
  toolkit::BatchPlan plan;
  plan.header = "run,seed,sample_size,repetitions,mean_of_means,sd_of_means";
  for (int c = 1; c <= ClassCount; ++c) plan.header += ",c" + std::to_string(c);
  // What theory says of the sample mean: centred on the population mean,
  // with standard error sigma / sqrt(n).
  const int n = SampleSizes[static_cast<std::size_t>(settings.sampleSizeItem)];
  // With n 30, the predicted sd_of_means is the population sd divided by sqrt(30), about 5.48.
  plan.summaryColumns = {{"mean_of_means", populationMean(settings.population)},
                         {"sd_of_means", populationSd(settings.population) / std::sqrt(n)}};
  // Class columns get {} instead of a predicted value.
  for (int c = 1; c <= ClassCount; ++c) plan.summaryColumns.push_back({"c" + std::to_string(c), {}});
  // Captures a copy of settings, so the plan stays usable after the caller's BatchSettings is
  // gone.
  plan.run = [settings](int k, std::uint64_t seed) { return batchRun(settings, k, seed); };
  return plan;
}

int runBatch(const toolkit::CommandLine& commandLine, const toolkit::OutputSink& out) {
  // Settings are read inside this callback, so a UsageError from a bad option is thrown while
  // runBatchCommand builds the plan.
  return toolkit::runBatchCommand(
      commandLine, [](const toolkit::CommandLine& c) { return batchPlan(readBatchSettings(c)); },
      out);
}

}  // namespace meansim
