/*
 * Turns a run's record into CSV text: one header line, then one row per class of the sample mean,
 * each row repeating the run's seed, sample size, repetitions, samples drawn and population values
 * before that class's number, bounds and count.
 */
#include "meansim/data_export.h"

#include "toolkit/export.h"

namespace meansim {

QString distributionCsv(const RunRecord& record) {
  using toolkit::csvLine;
  QStringList header = {QStringLiteral("seed"), QStringLiteral("sample_size"),
                        QStringLiteral("repetitions"), QStringLiteral("samples_drawn")};
  // The loop yields five headings, p0, p25, p50, p75 and p100, one for each population value
  // written in the rows.
  for (int v = 0; v <= 100; v += 25) header << QStringLiteral("p%1").arg(v);
  header << QStringLiteral("class") << QStringLiteral("lower") << QStringLiteral("upper")
         << QStringLiteral("count");
  QString csv = csvLine(header);
  for (int c = 1; c <= ClassCount; ++c) {
    QStringList row = {QString::number(record.seed), QString::number(record.sampleSize),
                       QString::number(record.repetitions), QString::number(record.samplesDrawn)};
    for (double p : record.population) row << toolkit::csvNumber(p);
    // Bounds step by 5, so class 3 gets lower 10 and upper 15; classes are numbered from 1, so the
    // count comes from index c - 1.
    row << QString::number(c) << QString::number(5 * (c - 1)) << QString::number(5 * c)
        << QString::number(record.counts[static_cast<std::size_t>(c - 1)]);
    csv += csvLine(row);
  }
  return csv;
}

}  // namespace meansim
