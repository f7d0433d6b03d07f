#include "meansim/data_export.h"

#include "toolkit/export.h"

namespace meansim {

QString distributionCsv(const RunRecord& record) {
  using toolkit::csvLine;
  QString csv = csvLine({QStringLiteral("seed"), QStringLiteral("sample_size"),
                         QStringLiteral("repetitions"), QStringLiteral("samples_drawn"),
                         QStringLiteral("class"), QStringLiteral("lower"), QStringLiteral("upper"),
                         QStringLiteral("count")});
  for (int c = 1; c <= ClassCount; ++c)
    csv += csvLine({QString::number(record.seed), QString::number(record.sampleSize),
                    QString::number(record.repetitions), QString::number(record.samplesDrawn),
                    QString::number(c), QString::number(5 * (c - 1)), QString::number(5 * c),
                    QString::number(record.counts[static_cast<std::size_t>(c - 1)])});
  return csv;
}

}  // namespace meansim
