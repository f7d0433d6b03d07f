/*
 * Turns a recorded battle into CSV text: a header row, then one row per recorded strength entry.
 * Each row repeats the seed, both initial strengths and both hit probabilities beside that entry's
 * strengths.
 */
#include "battlesim/data_export.h"

#include "toolkit/export.h"

namespace battlesim {

QString battleCsv(const BattleRecord& record) {
  using toolkit::csvLine;
  using toolkit::csvNumber;
  const RunParameters& p = record.parameters;
  QString csv = csvLine({QStringLiteral("seed"), QStringLiteral("left"), QStringLiteral("right"),
                         QStringLiteral("p_left"), QStringLiteral("p_right"),
                         QStringLiteral("round"), QStringLiteral("left_strength"),
                         QStringLiteral("right_strength")});
  // The round column is the entry's index in record.strengths, counted from 0. An empty record
  // yields only the header.
  for (std::size_t round = 0; round < record.strengths.size(); ++round)
    csv += csvLine({QString::number(record.seed), QString::number(p.initialStrength[Left]),
                    QString::number(p.initialStrength[Right]), csvNumber(p.hitProbability[Left]),
                    csvNumber(p.hitProbability[Right]), QString::number(round),
                    QString::number(record.strengths[round][Left]),
                    QString::number(record.strengths[round][Right])});
  return csv;
}

}  // namespace battlesim
