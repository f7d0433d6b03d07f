#pragma once
// A run holds the user-interface thread from Start to its end. Its steps are
// paced by a run clock: step k is due at the run's start plus the pauses
// before it, divided by the chosen speed, and the run sleeps until then. While
// it waits, the event loop is let in once per display refresh (and at least
// every 20 ms): the window stays painted but takes no input, which waits until
// the run has ended, except the run-control shortcuts (stop, pause, step,
// speed), which act at once. Closing the run's window ends the program at once
// (once the window has agreed to close: it may ask a question first, see RunHold).
#include <QObject>
#include <QWidget>
#include <chrono>

#include "toolkit/core/run_clock.h"

class QAction;

namespace toolkit {

// Marks a run in progress on a window for as long as it lives, and starts its
// run clock: no pause, no stop, the clock started at its first step.
class RunScope {
 public:
  explicit RunScope(QWidget* window);
  ~RunScope();
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  QWidget* previous_;
};

// Holds the run in progress still for as long as it lives, for a question
// asked during the run (whether to save changed notes before the window
// closes): the run takes no step, input reaches the question instead of
// waiting for the run's end, and afterwards the run goes on from where it
// was, without making up for the time it was held. Outside a run it does
// nothing.
class RunHold {
 public:
  RunHold();
  ~RunHold();
  RunHold(const RunHold&) = delete;
  RunHold& operator=(const RunHold&) = delete;

 private:
  bool wasHolding_;
};

// Thrown out of a pause when the user stopped the run: the run ends where it
// is, with what it has drawn. The handler that started the run catches it
// (runStoppable); the top-level handler takes one that gets there for a
// quiet end.
class RunStopped {};

// Runs `run` as a run of `window` that the user may stop; returns false when
// it was stopped.
template <class F>
bool runStoppable(QWidget* window, F&& run) {
  RunScope scope(window);
  try {
    run();
    return true;
  } catch (const RunStopped&) {
    return false;
  }
}

bool runInProgress();
QWidget* activeRunWindow();
// Called once the run's window has agreed to close: the next pause ends the run.
void requestEndOfProgram();
bool endOfProgramRequested();

// The end of a step of the run: shows what was drawn (at the display's pace)
// and waits until the next step is due, `duration` (times the pause scale,
// divided by the speed) after this one was. A pause of 0 is a step without a
// wait: it lets the event loop in when it is time to, and a paused run stops
// there. Throws ProgramClosing when the window was closed, RunStopped when the
// user stopped the run.
void pause(std::chrono::microseconds duration);

// The speed of the run in progress and of the runs after it.
void setRunSpeed(Speed speed);
Speed runSpeed();

// Run control, for the run in progress (without one they do nothing).
// Pause holds the run at its next step, with the picture shown as drawn;
// step lets a paused run go on to its next step and holds it there again.
void setRunPaused(bool paused);
bool runPaused();
void stepRun();
void stopRun();

// The pauses of the run in progress so far, or of the last run once it has
// ended, at the normal pace: how long the run lasts at speed 1.
RunClock::Pace runPace();

// Tells of changes to the run's state, for the controls that show it.
class RunEvents : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 signals:
  void runStarted();
  void runEnded();
  void pausedChanged(bool paused);
  void speedChanged(toolkit::Speed speed);
};
RunEvents& runEvents();

// Called by the application for every event: while a pause handles events,
// user input meant for a window (keys, mouse, wheel, touch, shortcuts) is
// held back and returns true; the run's end hands it on in its order, so
// that input made during a run takes effect after it. The shortcuts of the
// run-control actions (markAsRunControl) act at once. Window-system events
// such as a close request are not held: closing ends the run at once.
bool holdRunInput(QObject* receiver, QEvent* event);
// Marks an action whose shortcuts act during a run.
void markAsRunControl(QAction* action);
bool isRunControl(const QAction* action);

// Menus that open during a run. The mouse reaches `menuBar` (a press on a
// menu's title opens it), and a menu once open takes the mouse and the keys
// as at any other time, with the run going on or paused; a click that closes
// it reaches nothing else. Which of their items act is the menus' own affair
// (see openDuringRuns in run_control.h).
void letMenuBarOpenDuringRuns(QWidget* menuBar);
// The right mouse button anywhere on `window` and the Menu key ask the window
// itself for its context menu during a run (a QContextMenuEvent), so that the
// menu opens even where a control has a menu of its own.
void letContextMenuOpenDuringRuns(QWidget* window);

// The longest the event loop is kept out while a run waits; between two
// screen updates there is one display refresh of the run's window.
inline constexpr std::chrono::milliseconds LongestWithoutEvents{20};

// Tests and benchmarks run with a scale of 0: no pauses, whatever the speed.
void setPauseScale(double scale);
double pauseScale();

}  // namespace toolkit
