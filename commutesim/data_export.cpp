/*
 * Builds the same CSV layout as a QString: a header of seed, level, iteration, o1 to oN and pref1
 * to prefN, then one row per recorded iteration, each joined by toolkit::csvLine.
 */
#include "commutesim/data_export.h"

#include "toolkit/export.h"

namespace commutesim {

QString adaptationCsv(const RunRecord& record) {
  QStringList header = {QStringLiteral("seed"), QStringLiteral("level"),
                        QStringLiteral("iteration")};
  for (int k = 1; k <= OptionCount; ++k) header << QStringLiteral("o%1").arg(k);
  for (int k = 1; k <= OptionCount; ++k) header << QStringLiteral("pref%1").arg(k);
  QString csv = toolkit::csvLine(header);
  for (std::size_t i = 0; i < record.iterations.size(); ++i) {
    // The seed and the counts go through QString::number and the level through toolkit::csvNumber;
    // the iteration number is the index plus one.
    QStringList row = {QString::number(record.seed), toolkit::csvNumber(record.level),
                       QString::number(i + 1)};
    for (int n : record.iterations[i].choices) row << QString::number(n);
    for (int n : record.iterations[i].preferences) row << QString::number(n);
    csv += toolkit::csvLine(row);
  }
  return csv;
}

}  // namespace commutesim
