// The run clock: when each step of a run is due, at any speed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "toolkit/core/run_clock.h"

using namespace toolkit;

// ------------------------------------------------------------- the run clock

namespace {
using Clock = RunClock::Clock;
using std::chrono::milliseconds;

struct ClockCase {
  const char* what;
  std::function<void(RunClock&, Clock::time_point t0)> act;
  milliseconds due;  // after t0
};
}  // namespace

// Step k is due at the start plus the pauses before it, times the wall time
// per unit of pace; a late step does not push later ones back, a stall is
// made up for by at most 100 ms (or the clock's own longest catch-up), a new speed applies to what is left of the
// present wait, and a held run goes on from where it was let go.
TEST(RunClock, StepsAreDueAtTheirPaceFromTheStart) {
  const Clock::time_point t0 = Clock::now();
  const ClockCase cases[] = {
      {"three steps at speed 1",
       [](RunClock& c, Clock::time_point t) {
         for (int i = 0; i < 3; ++i) c.addStep(t, milliseconds(2));
       },
       milliseconds(6)},
      {"the first step starts the clock",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t + milliseconds(50), milliseconds(2));
         c.addStep(t + milliseconds(51), milliseconds(2));
       },
       milliseconds(54)},
      {"four times the speed",
       [](RunClock& c, Clock::time_point t) {
         c.setRate(t, 0.25);
         for (int i = 0; i < 4; ++i) c.addStep(t, milliseconds(20));
       },
       milliseconds(20)},
      {"no pauses",
       [](RunClock& c, Clock::time_point t) {
         c.setRate(t, 0);
         for (int i = 0; i < 4; ++i) c.addStep(t + milliseconds(i), milliseconds(20));
       },
       milliseconds(0)},
      {"a late step shortens the next wait",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(2));
         c.stepEnded(t + milliseconds(5));
         c.addStep(t + milliseconds(5), milliseconds(2));
         c.addStep(t + milliseconds(5), milliseconds(2));
       },
       milliseconds(6)},
      {"a stall is made up for by 100 ms at most",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(2));
         c.stepEnded(t + milliseconds(302));
         c.addStep(t + milliseconds(302), milliseconds(2));
       },
       milliseconds(204)},
      {"a clock given a longer catch-up makes up for the same stall",
       [](RunClock& c, Clock::time_point t) {
         c = RunClock(1, milliseconds(400));
         c.addStep(t, milliseconds(2));
         c.stepEnded(t + milliseconds(302));
         c.addStep(t + milliseconds(302), milliseconds(2));
       },
       milliseconds(4)},
      {"twice the speed halfway through a wait",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(100));
         c.setRate(t + milliseconds(40), 0.5);
       },
       milliseconds(70)},
      {"twice the speed, then the next step",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(100));
         c.setRate(t + milliseconds(40), 0.5);
         c.addStep(t + milliseconds(70), milliseconds(100));
       },
       milliseconds(120)},
      {"no pauses and back to speed 1",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(100));
         c.setRate(t + milliseconds(10), 0);
         c.setRate(t + milliseconds(30), 1);
         c.addStep(t + milliseconds(30), milliseconds(10));
       },
       milliseconds(40)},
      {"held and let go",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(100));
         c.restart(t + milliseconds(500));
         c.addStep(t + milliseconds(500), milliseconds(10));
       },
       milliseconds(510)},
  };
  for (const ClockCase& c : cases) {
    RunClock clock;
    c.act(clock, t0);
    EXPECT_EQ(std::chrono::round<milliseconds>(clock.due() - t0), c.due) << c.what;
  }
}
