/*
 * Implements meansim's batch mode on plain standard strings. addBatchOptions registers the
 * options, and readBatchSettings checks them against the accepted lists; a population is split on
 * commas and trimmed of Unicode blanks by a local UTF-8 scanner. batchPlan builds the CSV header,
 * the summary columns beside their theoretical values, and a per-run callback. Each run drives a
 * seeded SamplingRun whose hook keeps every sample mean, then emits their mean, standard deviation
 * and class counts as a row and as summary measures, in matching order.
 */
#include "meansim/core/batch.h"

#include <cmath>
#include <vector>

#include "meansim/core/population.h"
#include "toolkit/core/batch_main.h"
#include "toolkit/core/number_text.h"
#include "toolkit/core/random.h"

namespace meansim {

using toolkit::csvNumber;

// The run columns named here follow the order in which batchRun fills its row.
const std::string commandLineDescription =
    "meansim: the central limit theorem. Without --batch it opens its window.\n"
    "\n"
    "Batch mode, with no window and no display needed:\n"
    "  meansim --batch [--sample-size 1|2|5|10|30|50|100]\n"
    "          [--repetitions 100|500|1000|2000] [--population P1,P2,P3,P4,P5]\n"
    "          [--runs N] [--seed S] [--jobs J] [--summary]\n"
    "writes CSV on standard output, one row per run:\n"
    "  run,seed,sample_size,repetitions,mean_of_means,sd_of_means,c1,...,c20\n"
    "(c1..c20: how many sample means fell in each class of width 5). --summary\n"
    "gives instead each column's mean, sd and standard error over the runs, beside\n"
    "the population mean and sigma / sqrt(n). Defaults: sample size 30, 500\n"
    "repetitions, the population 0.4,0.2,0.1,0.1,0.2 of the values 0,25,50,75,100.\n"
    "A picture that the window's Add more samples made of several runs has the\n"
    "class counts of their rows added up (run SEED alone: --seed SEED --runs 1).\n"
    "Example: meansim --batch --sample-size 10 --repetitions 2000 --runs 100 --seed 1";

namespace {
// Each accepts text appears both in the option's help and in the usage error for a refused value.
const std::string sampleSizeAccepts = "1, 2, 5, 10, 30, 50 or 100";
const std::string repetitionsAccepts = "100, 500, 1000 or 2000";
const std::string populationAccepts =
    "five probabilities P1,P2,P3,P4,P5 of the values 0, 25, 50, 75, 100, each at least 0 "
    "and together 1";

// The text without the blanks around it: white space as Unicode has it (the
// ASCII blanks, no-break and ideographic spaces...), in UTF-8.
std::string_view trimmed(std::string_view text) {
  // Gives the byte length of the blank starting at i, or 0 if none starts there, so one test
  // serves both ends; multibyte blanks must match their whole UTF-8 sequence.
  auto blankAt = [&](std::size_t i) -> std::size_t {  // its length in bytes, or 0
    // Bytes past the end read as 0, which matches no blank, so a sequence cut off by the end of
    // text never counts as one.
    const auto byte = [&](std::size_t j) {
      return j < text.size() ? static_cast<unsigned char>(text[j]) : 0u;
    };
    const unsigned c = byte(i);
    // Space, and the ASCII controls from tab through carriage return.
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // U+0085 and U+00A0, both two bytes.
    if (c == 0xC2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0)) return 2;
    if (c == 0xE1 && byte(i + 1) == 0x9A && byte(i + 2) == 0x80) return 3;  // U+1680
    if (c == 0xE2 && byte(i + 1) == 0x80) {
      const unsigned d = byte(i + 2);  // U+2000..200A, U+2028, U+2029, U+202F
      if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;
    }
    if (c == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) return 3;  // U+3000
    return 0;
  };
  // Drops whole blanks from the front, one after another.
  for (std::size_t n; !text.empty() && (n = blankAt(0)) > 0;) text.remove_prefix(n);
  // From the end: the blank that ends the text, if one does.
  for (bool cut = true; cut && !text.empty();) {
    cut = false;
    // A blank ends the text when one of exactly n bytes starts n bytes from the end. For text
    // ending E3 80 80, n 1 and 2 land on 0x80 bytes and fail, and n 3 finds U+3000 and cuts three
    // bytes.
    for (std::size_t n = 1; n <= 3 && n <= text.size(); ++n)
      if (blankAt(text.size() - n) == n) {
        text.remove_suffix(n);
        // Loops again after each cut, since several blanks may end the text.
        cut = true;
        break;
      }
  }
  return text;
}

// Collects every sample's mean.
class MeanRecorder : public SamplingHooks {
 public:
  // Filled in the order the run reports its means; batchRun takes its size as the sample count.
  std::vector<double> means;
  void sampleMeanTaken(double mean) override { means.push_back(mean); }
};
}  // namespace

// Only registers the options; readBatchSettings reads them and keeps BatchSettings' defaults for
// unset ones.
void addBatchOptions(toolkit::CommandLine& commandLine) {
  commandLine.addBatchOption("sample-size", "n",
                             "Batch: values in each sample: " + sampleSizeAccepts +
                                 " (default 30).",
                             sampleSizeAccepts);
  commandLine.addBatchOption("repetitions", "R",
                             "Batch: samples in each run: " + repetitionsAccepts +
                                 " (default 500).",
                             repetitionsAccepts);
  commandLine.addBatchOption("population", "P1,P2,P3,P4,P5",
                             "Batch: the population, as " + populationAccepts +
                                 " (default 0.4,0.2,0.1,0.1,0.2).",
                             populationAccepts);
}

Population readPopulation(std::string_view text) {
  std::vector<std::string_view> parts;
  // Splits on every comma, keeping empty parts: "" gives one empty part and "a,b," gives three.
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // With no comma left, npos as the length takes the rest of the text.
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Wrong counts are refused before any value is read, so a trailing comma (six parts) fails here.
  if (parts.size() != 5)
    throw toolkit::UsageError(toolkit::notAccepted("population", text, populationAccepts));
  Population population{};
  double sum = 0;
  for (std::size_t k = 0; k < 5; ++k) {
    // Blanks around a value are allowed ("0.4, 0.2, ..."), as a list is often written.
    population[k] = toolkit::readReal("population", trimmed(parts[k]), 0, 1, populationAccepts);
    sum += population[k];
  }
  // A sum of 1.000000002 is 2e-9 off and is refused; smaller drifts from decimal rounding pass.
  if (std::abs(sum - 1) > 1e-9) {
    // The sum rounded for reading: 6 significant digits, or as many more as
    // it takes not to read as 1.
    std::string shown;
    // For 1.000000002, 6 to 9 digits give "1", so the loop stops at 10 digits, "1.000000002"; a
    // sum of 0.9 shows "0.9" at once.
    for (int digits = 6; digits <= 17; ++digits) {
      shown = toolkit::generalText(sum, digits);
      if (toolkit::readDecimal(shown) != 1.0) break;
    }
    throw toolkit::UsageError(toolkit::notAccepted("population", text, populationAccepts) +
                              " (these add up to " + shown + ")");
  }
  return population;
}

BatchSettings readBatchSettings(const toolkit::CommandLine& commandLine) {
  BatchSettings settings;
  if (commandLine.isSet("sample-size")) {
    const std::string text = commandLine.value("sample-size");
    // readWhole bounds the value to 1..100, then it must be in SampleSizes: 3 passes the first
    // check and fails the second, with the same error text.
    settings.sampleSizeItem = itemOf(
        SampleSizes, toolkit::readWhole("sample-size", text, 1, 100, sampleSizeAccepts));
    if (settings.sampleSizeItem < 0)
      throw toolkit::UsageError(toolkit::notAccepted("sample-size", text, sampleSizeAccepts));
  }
  if (commandLine.isSet("repetitions")) {
    const std::string text = commandLine.value("repetitions");
    // Same two steps for repetitions, bounded to 1..2000 first.
    settings.repetitionItem = itemOf(
        RepetitionCounts, toolkit::readWhole("repetitions", text, 1, 2000, repetitionsAccepts));
    if (settings.repetitionItem < 0)
      throw toolkit::UsageError(toolkit::notAccepted("repetitions", text, repetitionsAccepts));
  }
  if (commandLine.isSet("population"))
    settings.population = readPopulation(commandLine.value("population"));
  return settings;
}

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
  // Sample standard deviation, with the count minus one as divisor: 2000 means divide by 1999.
  const double sdOfMeans = std::sqrt(squares / static_cast<double>(means.size() - 1));

  toolkit::RunOutput output;
  std::vector<std::string> fields = {csvNumber(k), csvNumber(seed), csvNumber(run.sampleSize),
                                     csvNumber(run.repetitionCount), csvNumber(meanOfMeans),
                                     csvNumber(sdOfMeans)};
  // measures repeats the row after its first four fields, in the order of plan.summaryColumns; the
  // two must stay aligned.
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
  // With n 10, the predicted sd_of_means is the population sd divided by sqrt(10), about 3.16.
  plan.summaryColumns = {{"mean_of_means", populationMean(settings.population)},
                         {"sd_of_means", populationSd(settings.population) / std::sqrt(n)}};
  for (int c = 1; c <= ClassCount; ++c) plan.summaryColumns.push_back({"c" + std::to_string(c), {}});
  // Captures a copy of settings, so the plan outlives the caller's BatchSettings.
  plan.run = [settings](int k, std::uint64_t seed) { return batchRun(settings, k, seed); };
  return plan;
}

int runBatch(const toolkit::CommandLine& commandLine, const toolkit::OutputSink& out) {
  // Settings are read inside this callback, so a bad option's UsageError is thrown while
  // runBatchCommand builds the plan.
  return toolkit::runBatchCommand(
      commandLine, [](const toolkit::CommandLine& c) { return batchPlan(readBatchSettings(c)); },
      out);
}

}  // namespace meansim
