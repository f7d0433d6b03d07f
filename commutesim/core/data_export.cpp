/*
 * Builds the CSV text of a run record: a header naming the seed, the level, the iteration and each
 * option's passengers and preferring agents, then one row per stored iteration, with each line
 * joined by toolkit::csvLine.
 */
#include "commutesim/core/data_export.h"

#include "toolkit/core/batch.h"

namespace commutesim {

std::string adaptationCsv(const RunRecord& record) {
  using toolkit::csvNumber;
  std::vector<std::string> header = {"seed", "level", "iteration"};
  for (int k = 1; k <= OptionCount; ++k) header.push_back("o" + std::to_string(k));
  for (int k = 1; k <= OptionCount; ++k) header.push_back("pref" + std::to_string(k));
  std::string csv = toolkit::csvLine(header);
  for (std::size_t i = 0; i < record.iterations.size(); ++i) {
    // The iteration column counts from 1, so the row for iterations[0] reads 1.
    std::vector<std::string> row = {csvNumber(record.seed), csvNumber(record.level),
                                    std::to_string(i + 1)};
    for (int n : record.iterations[i].choices) row.push_back(csvNumber(n));
    for (int n : record.iterations[i].preferences) row.push_back(csvNumber(n));
    csv += toolkit::csvLine(row);
  }
  return csv;
}

}  // namespace commutesim
