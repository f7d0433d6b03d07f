#pragma once
// The data file of an adaptation run: one row per iteration with the
// passengers and the preferring agents of each option.
#include <cstdint>
#include <string>
#include <vector>

#include "commutesim/core/adaptation_run.h"

namespace commutesim {

// What a finished (or stopped) run leaves to save.
struct RunRecord {
  std::uint64_t seed = 0;
  double level = 0;
  struct Iteration {
    Counts choices{};
    Counts preferences{};
  };
  std::vector<Iteration> iterations;  // iteration 1 first
};

// Header "seed,level,iteration,o1,...,o5,pref1,...,pref5", then one row per
// iteration.
std::string adaptationCsv(const RunRecord& record);

}  // namespace commutesim
