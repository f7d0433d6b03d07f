// The pace of a page's run: the toolkit's run clock and speeds, for the
// page's script. Times are the browser's performance.now(), in milliseconds;
// a speed is its place among AllSpeeds.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstddef>

#include "toolkit/core/link.h"
#include "toolkit/core/run_clock.h"
#include "toolkit/web/shown.h"

namespace {

using toolkit::RunClock;
using toolkit::Speed;
using Milliseconds = std::chrono::duration<double, std::milli>;

RunClock runClock;
// A page makes up for longer stalls than a window does: on a slow machine a
// browser's first frames of a run take a few hundred ms (its code is
// compiled as it is first used), and the run would be that much late.
constexpr RunClock::Clock::duration PageCatchUp = std::chrono::milliseconds(400);

RunClock::Clock::time_point at(double ms) {
  return RunClock::Clock::time_point(std::chrono::duration_cast<RunClock::Clock::duration>(Milliseconds(ms)));
}

Speed speedAt(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < toolkit::AllSpeeds.size()
             ? toolkit::AllSpeeds[static_cast<std::size_t>(index)]
             : Speed::Normal;
}

// Wall time per unit of pace: none without pauses.
double wallPerPace(int speed) {
  const double factor = toolkit::speedFactor(speedAt(speed));
  return factor > 0 ? 1 / factor : 0;
}

}  // namespace

extern "C" {

// A new run's clock at the given speed; its first step starts it.
EMSCRIPTEN_KEEPALIVE void shellClockStart(int speed) { runClock = RunClock(wallPerPace(speed), PageCatchUp); }
// A step taken at `now` that waits `pauseMs` (at the normal pace) before the next.
EMSCRIPTEN_KEEPALIVE void shellClockAddStep(double now, double pauseMs) {
  runClock.addStep(at(now), std::chrono::duration_cast<RunClock::Pace>(Milliseconds(pauseMs)));
}
// When the last step added ends.
EMSCRIPTEN_KEEPALIVE double shellClockDue() {
  return Milliseconds(runClock.due().time_since_epoch()).count();
}
EMSCRIPTEN_KEEPALIVE void shellClockSetSpeed(double now, int speed) {
  runClock.setRate(at(now), wallPerPace(speed));
}
// Goes on from now, after the run was held.
EMSCRIPTEN_KEEPALIVE void shellClockRestart(double now) { runClock.restart(at(now)); }
// The present step ended at `now`, at or after its due time.
EMSCRIPTEN_KEEPALIVE void shellClockStepEnded(double now) { runClock.stepEnded(at(now)); }

EMSCRIPTEN_KEEPALIVE int shellSpeedCount() { return static_cast<int>(toolkit::AllSpeeds.size()); }
// The speed's name in links and pages ("quarter" ... "nopauses").
EMSCRIPTEN_KEEPALIVE const char* shellSpeedName(int speed) {
  return toolkit::web::keepText(std::string(toolkit::speedName(speedAt(speed))));
}
// The speed a name names, or -1.
EMSCRIPTEN_KEEPALIVE int shellSpeedNamed(const char* name) {
  const auto speed = toolkit::speedNamed(name);
  if (!speed) return -1;
  for (std::size_t i = 0; i < toolkit::AllSpeeds.size(); ++i)
    if (toolkit::AllSpeeds[i] == *speed) return static_cast<int>(i);
  return -1;
}
// How many times faster than the normal pace; 0 for no pauses.
EMSCRIPTEN_KEEPALIVE double shellSpeedFactor(int speed) { return toolkit::speedFactor(speedAt(speed)); }

}  // extern "C"
