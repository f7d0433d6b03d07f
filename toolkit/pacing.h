#pragma once
// A run holds the user-interface thread from Start to its end. Its pauses
// keep the window painted but take no input (input waits until the run has
// ended); closing the run's window during a run ends the program at once.
#include <QWidget>
#include <chrono>

namespace toolkit {

// Marks a run in progress on a window for as long as it lives.
class RunScope {
 public:
  explicit RunScope(QWidget* window);
  ~RunScope();
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  QWidget* previous_;
};

bool runInProgress();
QWidget* activeRunWindow();
// Called when the run's window is closed: the next pause ends the run.
void requestEndOfProgram();
bool endOfProgramRequested();

// Shows what was drawn and waits at least `duration` times the pause scale,
// handling paint and window events but no input. Throws ProgramClosing when
// the window was closed.
void pause(std::chrono::microseconds duration);

// Called by the application for every event: while a pause handles events,
// user input meant for a window (keys, mouse, wheel, touch, shortcuts) is
// held back and returns true; the run's end hands it on in its order, so
// that input made during a run takes effect after it. Window-system events
// such as a close request are not held: closing ends the run at once.
bool holdRunInput(QObject* receiver, QEvent* event);

// Tests and benchmarks run with a scale of 0: pauses only repaint.
void setPauseScale(double scale);
double pauseScale();

}  // namespace toolkit
