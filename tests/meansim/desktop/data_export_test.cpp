/*
 * Checks that distributionCsv writes a header and then one row per class, each repeating the run's
 * seed, settings and population shares before the class number, bounds and count.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "meansim/core/data_export.h"

using namespace meansim;

TEST(DataExport, OneRowPerClassWithItsBoundsAndCount) {
  RunRecord record;
  record.seed = 18446744073709551615ull;  // the largest seed is written whole
  record.sampleSize = 30;
  record.repetitions = 500;
  record.samplesDrawn = 500;
  // Index 7 is class 8: 481 + 19 × 1 = 500, equal to samplesDrawn, which the final sum checks.
  for (int c = 0; c < ClassCount; ++c) record.counts[static_cast<std::size_t>(c)] = c == 7 ? 481 : 1;
  const QStringList lines = QString::fromStdString(distributionCsv(record)).split(u'\n');
  // The output ends with a line break, so the split yields an empty last element.
  ASSERT_EQ(lines.size(), 1 + ClassCount + 1);  // header, classes, nothing after the last break
  EXPECT_EQ(lines[0], QStringLiteral("seed,sample_size,repetitions,samples_drawn,p0,p25,p50,p75,p100,"
                             "class,lower,upper,count,added_runs"));
  EXPECT_EQ(lines[1], QStringLiteral("18446744073709551615,30,500,500,0.4,0.2,0.1,0.1,0.2,1,0,5,1,"));
  EXPECT_EQ(lines[8], QStringLiteral("18446744073709551615,30,500,500,0.4,0.2,0.1,0.1,0.2,8,35,40,481,"));
  EXPECT_EQ(lines[20], QStringLiteral("18446744073709551615,30,500,500,0.4,0.2,0.1,0.1,0.2,20,95,100,1,"));
  EXPECT_TRUE(lines.last().isEmpty());
  int total = 0;
  // Field 12, counted from 0, is count: after seed, three settings, five shares, class, lower and
  // upper.
  for (int i = 1; i <= ClassCount; ++i) total += lines[i].section(u',', 12, 12).toInt();
  EXPECT_EQ(total, record.samplesDrawn);
}
