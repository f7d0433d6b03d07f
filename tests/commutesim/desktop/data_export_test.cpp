/*
 * Checks that adaptationCsv writes a header, then for each iteration the seed, the level, the
 * 1-based iteration number, five passenger counts and five preference counts.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "commutesim/core/data_export.h"

using namespace commutesim;

TEST(DataExport, OneRowPerIterationWithPassengersThenPreferences) {
  RunRecord record;
  record.seed = 42;
  record.level = 0.3;
  record.iterations = {{{0, 0, 100, 0, 0}, {0, 0, 100, 0, 0}}, {{10, 20, 30, 25, 15}, {0, 1, 2, 3, 4}}};
  const QStringList lines = QString::fromStdString(adaptationCsv(record)).split(u'\n');
  // Four pieces: the header, two rows, and the empty text after the closing newline.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("seed,level,iteration,o1,o2,o3,o4,o5,pref1,pref2,pref3,pref4,pref5"));
  EXPECT_EQ(lines[1], QStringLiteral("42,0.3,1,0,0,100,0,0,0,0,100,0,0"));
  EXPECT_EQ(lines[2], QStringLiteral("42,0.3,2,10,20,30,25,15,0,1,2,3,4"));
}
