#pragma once
// A window's runs: where their seeds come from (the clock, or a master seed
// given on the command line), how many have begun, and the last one's seed
// and settings, from which it can be run again or exported.
#include <cstdint>
#include <optional>

#include "toolkit/core/random.h"

namespace toolkit {

template <class Settings>
class RunHistory {
 public:
  struct Run {
    std::uint64_t seed;
    Settings settings;
    // 1, 2, ...: the run's number in this window.
    int number;
  };

  void setSeeds(const RunSeeds& seeds) { seeds_ = seeds; }
  const RunSeeds& seeds() const { return seeds_; }

  // A source whose first reseed starts the next run's seed.
  UniformSource sourceForNextRun() const {
    return UniformSource::forRun(seeds_.seedOfRun(static_cast<std::uint64_t>(runsBegun_) + 1));
  }

  // A source whose first reseed starts the last run's seed again (none
  // before the first run).
  std::optional<UniformSource> sourceForRepeat() const {
    if (!last_) return std::nullopt;
    return UniformSource::forRun(last_->seed);
  }

  // A run counts from the moment it takes its seed, however it ends: records
  // it when `source` has begun a run. A repeat, or a run on a seed the user
  // typed, becomes the last run but takes no new number (it keeps the last
  // run's, 0 before any numbered run), so that run k of a master seed stays run k.
  void recordIfBegun(const UniformSource& source, const Settings& settings,
                     bool repeat = false) {
    if (source.runsStarted() == 0) return;
    if (!repeat) ++runsBegun_;
    last_ = Run{source.currentSeed(), settings, repeat && last_ ? last_->number : runsBegun_};
  }

  int runsBegun() const { return runsBegun_; }
  const std::optional<Run>& last() const { return last_; }

 private:
  RunSeeds seeds_;
  int runsBegun_ = 0;
  std::optional<Run> last_;
};

}  // namespace toolkit
