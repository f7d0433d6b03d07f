#pragma once
// The runs of one window or page, whoever drives them: where each run's seed
// comes from (the next run's, the last run's again, or one the user typed),
// the run under way with its random source, and the last run with its seed,
// its settings and its record (what Save data writes). Each program's
// session holds one; the desktop and the pages use it alike.
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/core/error.h"
#include "toolkit/core/random.h"
#include "toolkit/core/run_history.h"
#include "toolkit/core/translate.h"

namespace toolkit {

// How a run takes its seed.
enum class RunStart {
  Next,      // the next run's seed: run k of the master seed, k = runs begun + 1
  Repeat,    // the last run's seed again
  WithSeed,  // a seed the user typed
};

// `Record` is what a run gathers as it goes, kept for the last run (an empty
// struct where nothing is gathered).
template <class Settings, class Record>
class RunSession {
 public:
  using Runs = RunHistory<Settings>;
  using Run = typename Runs::Run;

  void setSeeds(const RunSeeds& seeds) { runs_.setSeeds(seeds); }
  const RunSeeds& seeds() const { return runs_.seeds(); }

  // Begins a run of `settings`: its source is ready for the engine's first
  // reseed, and its record starts empty. A repeat takes the last run's seed
  // (false before any run, and nothing begins); a run with a seed takes
  // `seed`, and refuses one above MaxSeed (toolkit::Error, as Run with seed
  // says it). A run begun while one is under way ends that one first.
  bool begin(const Settings& settings, RunStart start = RunStart::Next, std::uint64_t seed = 0) {
    if (start == RunStart::WithSeed && seed > MaxSeed)
      throw Error(formatText(
          translate("toolkit::RunWithSeed", "\"%1\" is not a seed. A seed is a whole number from 0 to %2."),
          {std::to_string(seed), std::to_string(MaxSeed)}));
    if (running_) end();
    std::optional<UniformSource> source;
    switch (start) {
      case RunStart::Next: source = runs_.sourceForNextRun(); break;
      case RunStart::Repeat: source = runs_.sourceForRepeat(); break;
      case RunStart::WithSeed: source = UniformSource::forRun(seed); break;
    }
    if (!source) return false;
    source_ = *source;
    settings_ = settings;
    repeat_ = start != RunStart::Next;
    record_ = Record{};
    running_ = true;
    return true;
  }

  // Ends the run under way, however it ended: it counts from the moment it
  // took its seed, and then becomes the last run with its record. A repeat,
  // or a run on a typed seed, takes no new run number (see RunHistory).
  void end() {
    if (!running_) return;
    running_ = false;
    runs_.recordIfBegun(*source_, settings_, repeat_);
    if (source_->runsStarted() > 0) lastRecord_ = record_;
  }

  // Ends the run under way as if it had not begun, however far its source
  // went: it takes no run number, and the last run stays as it was (a run
  // the user declined before it drew anything).
  void abandon() { running_ = false; }

  bool running() const { return running_; }
  // The run under way (or the last one begun): its source, settings and record.
  UniformSource& source() { return *source_; }
  const Settings& settings() const { return settings_; }
  Record& record() { return record_; }
  const Record& record() const { return record_; }

  int runsBegun() const { return runs_.runsBegun(); }
  const std::optional<Run>& last() const { return runs_.last(); }
  std::optional<std::uint64_t> lastSeed() const {
    return runs_.last() ? std::optional(runs_.last()->seed) : std::nullopt;
  }
  // The last run's record: what it gathered, however it ended.
  const Record& lastRecord() const { return lastRecord_; }
  const Runs& history() const { return runs_; }

 private:
  Runs runs_;
  std::optional<UniformSource> source_;
  Settings settings_{};
  bool repeat_ = false;
  bool running_ = false;
  Record record_{}, lastRecord_{};
};

// The rest of a begun run as a blocking run takes it: every step, then the
// finish. A run stopped in a step (the user's stop, thrown out of the step's
// pause) ends where it is and is recorded all the same. `Session` has
// step(), finish() and stop().
template <class Session>
void runToTheEnd(Session& session) {
  struct StopIfLeft {
    Session& session;
    ~StopIfLeft() { session.stop(); }
  } stopIfLeft{session};
  while (session.step()) {
  }
  session.finish();
}

}  // namespace toolkit
