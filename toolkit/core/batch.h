#pragma once
// Experiment mode: runs 1..N of a program with no window, spread over J
// threads, run k on the run seed derived from the master seed and k, written
// as CSV in run order. The output depends only on the seed and the options,
// never on J or on how the threads were scheduled.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// What one run gives: its CSV rows, each ending in a line break, and the
// values of the measured columns for --summary.
struct RunOutput {
  std::string rows;
  std::vector<double> measures;
};

// A measured column of --summary, with the value theory predicts if known.
struct SummaryColumn {
  std::string name;
  std::optional<double> theory;
};

struct BatchPlan {
  std::string program;  // names the program in messages
  int runs = 1;
  int jobs = 1;
  std::uint64_t masterSeed = 0;
  bool summary = false;
  std::string header;  // the CSV header row, without its line break
  std::vector<SummaryColumn> summaryColumns;
  // Run k (1..runs) on run seed `seed`; called from several threads at once.
  std::function<RunOutput(int k, std::uint64_t seed)> run;
};

// Where the output goes: returns false when a write fails (errno tells why).
using OutputSink = std::function<bool(std::string_view)>;

// Standard output through stdio, flushed, with a broken pipe reported as a
// failed write rather than a signal.
OutputSink standardOutput();

// Runs the batch and writes its output to `out`: the header and every run's
// rows in run order, or with `summary` the summary (its figures rounded to 6
// significant digits). A progress bar goes to
// standard error when it is a terminal and the batch takes more than about a
// second; when the rows go to the same terminal, the bar leaves its line
// before rows are written and comes back below them. Returns the exit status: 0, or 1 after a failed write, with a
// message on standard error.
int runBatch(const BatchPlan& plan, const OutputSink& out);

// A number as CSV shows it: the shortest text that reads back as the same
// double, '.' as decimal point whatever the locale.
std::string csvNumber(double value);
std::string csvNumber(long long value);
inline std::string csvNumber(int value) { return csvNumber(static_cast<long long>(value)); }
inline std::string csvNumber(std::uint64_t value) { return std::to_string(value); }

// A number as the summary shows it, rounded for reading: 6 significant digits.
std::string readableNumber(double value);

// "a,b,c" from the parts.
std::string csvRow(const std::vector<std::string>& fields);

// One CSV line of a data file, ending in "\n": fields joined by commas, a
// field that holds a comma, a quote or a line break quoted with its quotes
// doubled.
std::string csvLine(const std::vector<std::string>& fields);

}  // namespace toolkit
