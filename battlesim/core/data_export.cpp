/*
 * Writes a battle record as CSV: a header row, then one row per strengths entry carrying the seed,
 * both settings of each side, the round index and both strengths.
 */
#include "battlesim/core/data_export.h"

#include "toolkit/core/batch.h"

namespace battlesim {

std::string battleCsv(const BattleRecord& record) {
  using toolkit::csvLine;
  using toolkit::csvNumber;
  const RunParameters& p = record.parameters;
  std::string csv = csvLine({"seed", "left", "right", "p_left", "p_right", "round",
                             "left_strength", "right_strength"});
  // Entry 0 holds the starting strengths, so round 0 is written first; a record with no entries
  // yields the header row alone.
  for (std::size_t round = 0; round < record.strengths.size(); ++round)
    csv += csvLine({csvNumber(record.seed), csvNumber(p.initialStrength[Left]),
                    csvNumber(p.initialStrength[Right]), csvNumber(p.hitProbability[Left]),
                    csvNumber(p.hitProbability[Right]),
                    csvNumber(static_cast<std::uint64_t>(round)),
                    csvNumber(record.strengths[round][Left]),
                    csvNumber(record.strengths[round][Right])});
  return csv;
}

}  // namespace battlesim
