#pragma once
// The pace of a run, on any platform: the speeds a user can choose and the
// clock that says when each step of a run is due.
#include <array>
#include <chrono>

namespace toolkit {

// The speeds a user can choose: a quarter, a half, the normal pace, twice,
// four times, and no pauses at all (as fast as the run's drawing allows).
enum class Speed { Quarter, Half, Normal, Double, Quadruple, NoPauses };
inline constexpr std::array<Speed, 6> AllSpeeds = {Speed::Quarter, Speed::Half, Speed::Normal,
                                                   Speed::Double,  Speed::Quadruple,
                                                   Speed::NoPauses};
// How many times faster than the normal pace; 0 for no pauses.
double speedFactor(Speed speed);

// The schedule of a run's steps: step k is due at the run's start plus the
// pauses before it, times the wall time per unit of pace (the pause scale
// divided by the speed; 0 for no pauses). A step drawn late is not followed
// by a full wait: the next one keeps its time, so that a run lasts its pacing
// (but a stall of more than its longest catch-up, LongestCatchUp unless it
// is given another, is not made up for).
class RunClock {
 public:
  using Clock = std::chrono::steady_clock;
  using Pace = std::chrono::duration<double>;  // seconds at the normal pace
  static constexpr Clock::duration LongestCatchUp = std::chrono::milliseconds(100);

  RunClock() = default;
  explicit RunClock(double wallPerPace, Clock::duration longestCatchUp = LongestCatchUp)
      : rate_(wallPerPace), longestCatchUp_(longestCatchUp) {}
  // A step that waits `pause` after the one before; the first starts the clock.
  void addStep(Clock::time_point now, Pace pause);
  // When the last step added ends.
  Clock::time_point due() const;
  // From now on at another rate; what is left of the present wait is kept,
  // at the new rate.
  void setRate(Clock::time_point now, double wallPerPace);
  // Goes on from now without what was left of the present wait (after the run
  // was held).
  void restart(Clock::time_point now);
  // The present step has ended at `now`, at or after due().
  void stepEnded(Clock::time_point now);
  // The pauses of all steps so far, at the normal pace.
  Pace pace() const { return pace_; }

 private:
  double rate_ = 1;
  Clock::duration longestCatchUp_ = LongestCatchUp;
  bool started_ = false;
  Clock::time_point anchor_;  // when the run had reached the pace anchorPace_
  Pace anchorPace_{0};
  Pace pace_{0};  // the pauses of all steps so far
};

}  // namespace toolkit
