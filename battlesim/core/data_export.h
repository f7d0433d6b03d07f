#pragma once
// The data file of a battle: one row per round with both strengths.
#include <cstdint>
#include <string>
#include <vector>

#include "battlesim/core/parameters.h"

namespace battlesim {

// What a fought (or stopped) battle leaves to save: the settings it was
// fought with, its seed and the strengths at the start (entry 0) and after
// every round.
struct BattleRecord {
  std::uint64_t seed = 0;
  RunParameters parameters;
  std::vector<PerSide<int>> strengths;
};

// Header "seed,left,right,p_left,p_right,round,left_strength,right_strength",
// then one row per entry of the record, round 0 first.
std::string battleCsv(const BattleRecord& record);

}  // namespace battlesim
