#include <gtest/gtest.h>

#include "battlesim/core/data_export.h"

using namespace battlesim;

TEST(DataExport, OneRowPerRoundAfterTheStartingStrengths) {
  BattleRecord record;
  record.seed = 7;
  record.parameters.initialStrength = {{3, 2}};
  record.parameters.hitProbability = {{0.5, 1e-8}};
  record.strengths = {PerSide<int>{{3, 2}}, PerSide<int>{{3, 1}}, PerSide<int>{{2, 0}}};
  EXPECT_EQ(battleCsv(record),
            "seed,left,right,p_left,p_right,round,left_strength,right_strength\n"
            "7,3,2,0.5,1e-08,0,3,2\n"
            "7,3,2,0.5,1e-08,1,3,1\n"
            "7,3,2,0.5,1e-08,2,2,0\n");
}
