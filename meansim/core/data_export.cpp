/*
 * Writes a run record as CSV text. addedRunsText joins the added runs into the SEED:R list.
 * distributionCsv writes one row per class of the sample mean, and each row repeats the run's
 * fields, its five probabilities and that list, using toolkit's csvLine and csvNumber.
 */
#include "meansim/core/data_export.h"

#include "toolkit/core/batch.h"

namespace meansim {

std::string addedRunsText(const std::vector<AddedRun>& runs) {
  std::string text;
  for (const AddedRun& run : runs)
    text += (text.empty() ? "" : ",") + std::to_string(run.seed) + ":" + std::to_string(run.repetitions);
  return text;
}

std::string distributionCsv(const RunRecord& record) {
  using toolkit::csvLine;
  using toolkit::csvNumber;
  std::vector<std::string> header = {"seed", "sample_size", "repetitions", "samples_drawn"};
  for (int v = 0; v <= 100; v += 25) header.push_back("p" + std::to_string(v));
  for (const char* name : {"class", "lower", "upper", "count", "added_runs"}) header.push_back(name);
  std::string csv = csvLine(header);
  const std::string added = addedRunsText(record.addedRuns);
  for (int c = 1; c <= ClassCount; ++c) {
    std::vector<std::string> row = {csvNumber(record.seed), csvNumber(record.sampleSize),
                                    csvNumber(record.repetitions), csvNumber(record.samplesDrawn)};
    for (double p : record.population) row.push_back(csvNumber(p));
    // Class number, lower bound 5 (c - 1), upper bound 5 c and its count: class 3 gives 3, 10, 15
    // and the count of that class.
    for (int n : {c, 5 * (c - 1), 5 * c, record.counts[static_cast<std::size_t>(c - 1)]})
      row.push_back(csvNumber(n));
    row.push_back(added);
    csv += csvLine(row);
  }
  return csv;
}

}  // namespace meansim
