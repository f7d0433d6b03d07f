/*
 * Schedules a run's steps: due() is an anchor time plus the pace added since that anchor times the
 * wall rate. addStep starts the clock, and setRate, restart and stepEnded only move the anchor.
 */
#include "toolkit/core/run_clock.h"

#include <algorithm>

namespace toolkit {

double speedFactor(Speed s) {
  switch (s) {
    case Speed::Quarter: return 0.25;
    case Speed::Half: return 0.5;
    case Speed::Normal: return 1;
    case Speed::Double: return 2;
    case Speed::Quadruple: return 4;
    case Speed::NoPauses: return 0;
  }
  return 1;
}

void RunClock::addStep(Clock::time_point now, Pace pause) {
  if (!started_) {
    started_ = true;
    anchor_ = now;
    anchorPace_ = pace_;
  }
  pace_ += pause;
}

RunClock::Clock::time_point RunClock::due() const {
  return anchor_ + std::chrono::duration_cast<Clock::duration>((pace_ - anchorPace_) * rate_);
}

void RunClock::setRate(Clock::time_point now, double wallPerPace) {
  if (started_) {
    Pace left{0};
    const Clock::time_point end = due();
    // The wall time still to wait, in pace units at the old rate; at rate 0 none is kept.
    if (rate_ > 0 && end > now) left = Pace(end - now) / rate_;
    anchor_ = now;
    anchorPace_ = pace_ - left;
  }
  rate_ = wallPerPace;
}

void RunClock::restart(Clock::time_point now) {
  anchor_ = now;
  anchorPace_ = pace_;
}

void RunClock::stepEnded(Clock::time_point now) {
  const Clock::time_point end = due();
  // Only lateness beyond the limit is forgiven: 300 ms late with 100 ms allowed moves the anchor
  // 200 ms on.
  if (now - end > longestCatchUp_) anchor_ += (now - end) - longestCatchUp_;
}

}  // namespace toolkit
