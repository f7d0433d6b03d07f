#include "toolkit/desktop/pacing.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcutEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "toolkit/desktop/error_messages.h"

namespace toolkit {

namespace {
using Clock = RunClock::Clock;
using Pace = RunClock::Pace;

QWidget* runWindow = nullptr;
int runDepth = 0;
bool endRequested = false;
double scale = 1.0;
bool holding = false;
Speed speed = Speed::Normal;
std::vector<QPointer<QAction>> runControlActions;
std::vector<QPointer<QWidget>> runMenuBars;
std::vector<QPointer<QWidget>> contextMenuWindows;

// The run in progress.
struct RunState {
  RunClock clock;
  Clock::time_point nextEventsIn;  // when the event loop is let in next
  Clock::duration frameInterval = std::chrono::microseconds(16667);
  bool paused = false;
  bool stepping = false;  // paused, but going on to its next step
  bool stopRequested = false;
};
RunState run;
RunClock::Pace lastRunPace{0};

// Wall time per unit of pace; 0 for no pauses.
double wallPerPace() {
  const double factor = speedFactor(speed);
  return factor > 0 ? scale / factor : 0.0;
}

// One display refresh of the run's window (at most 20 ms).
Clock::duration refreshInterval(QWidget* window) {
  double hz = 60;
  if (window && window->screen() && window->screen()->refreshRate() > 1)
    hz = window->screen()->refreshRate();
  const auto interval = std::chrono::duration_cast<Clock::duration>(Pace(1.0 / hz));
  return std::clamp<Clock::duration>(interval, std::chrono::milliseconds(4), LongestWithoutEvents);
}

void throwIfEnded() {
  if (endRequested) throw ProgramClosing{};
  if (runDepth > 0 && run.stopRequested) throw RunStopped{};
}

// Handles the events that came (painting what was drawn since the last
// time, a close request, the run-control shortcuts), holding input back.
// The next time is one display refresh after this one began, so that the
// time spent painting does not stretch the interval.
void letEventsIn(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents) {
  const Clock::time_point began = Clock::now();
  holding = runInProgress();
  QCoreApplication::processEvents(flags);
  holding = false;
  run.nextEventsIn = began + run.frameInterval;
}

// An input event held back during a run, kept as the values it had, so that
// it is made again only as it is handed on.
using InputMaker = std::function<std::unique_ptr<QEvent>()>;
struct HeldInput {
  QPointer<QObject> receiver;
  QEvent::Type type;
  InputMaker make;
};
std::vector<HeldInput> heldInput;

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
      return true;
    default:
      return false;
  }
}

// The values of an input event as it is now. (A copy of the event itself
// would share its pointer position with later events, which the window
// system goes on updating.) Kinds that a run's window does not use are not
// kept.
InputMaker keepInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove: {
      const auto* e = static_cast<const QMouseEvent*>(event);
      return [type = e->type(), pos = e->position(), scene = e->scenePosition(),
              global = e->globalPosition(), button = e->button(), buttons = e->buttons(),
              mods = e->modifiers(), device = e->pointingDevice(), time = e->timestamp()] {
        auto made = std::make_unique<QMouseEvent>(type, pos, scene, global, button, buttons, mods, device);
        made->setTimestamp(time);
        return std::unique_ptr<QEvent>(std::move(made));
      };
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* e = static_cast<const QKeyEvent*>(event);
      return [type = e->type(), key = e->key(), mods = e->modifiers(), scan = e->nativeScanCode(),
              virt = e->nativeVirtualKey(), nmods = e->nativeModifiers(), text = e->text(),
              repeat = e->isAutoRepeat(), count = e->count()] {
        return std::unique_ptr<QEvent>(
            std::make_unique<QKeyEvent>(type, key, mods, scan, virt, nmods, text, repeat, count));
      };
    }
    case QEvent::Wheel: {
      const auto* e = static_cast<const QWheelEvent*>(event);
      return [pos = e->position(), global = e->globalPosition(), pixels = e->pixelDelta(),
              angle = e->angleDelta(), buttons = e->buttons(), mods = e->modifiers(),
              phase = e->phase(), inverted = e->inverted(), source = e->source(),
              device = e->pointingDevice()] {
        return std::unique_ptr<QEvent>(std::make_unique<QWheelEvent>(
            pos, global, pixels, angle, buttons, mods, phase, inverted, source, device));
      };
    }
    case QEvent::Shortcut: {
      const auto* e = static_cast<const QShortcutEvent*>(event);
      return [key = e->key(), id = e->shortcutId(), ambiguous = e->isAmbiguous()] {
        return std::unique_ptr<QEvent>(std::make_unique<QShortcutEvent>(key, id, ambiguous));
      };
    }
    default:
      return {};
  }
}

// The one of `widgets` in the window that `receiver` is the window-system
// window of, or null.
QWidget* inWindow(const QObject* receiver, const std::vector<QPointer<QWidget>>& widgets) {
  for (const QPointer<QWidget>& w : widgets)
    if (w && static_cast<const QObject*>(w->window()->windowHandle()) == receiver) return w;
  return nullptr;
}

bool isMouseInput(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// Input that run control takes during a run (the menus that hold it);
// true when it is to go on to the window as at any other time. A request
// for a context menu is handed to the window here and is done with.
bool runMenuInput(QObject* receiver, QEvent* event, bool& handled) {
  handled = false;
  const QEvent::Type type = event->type();
  // An open menu takes the mouse and the keys, wherever they go.
  if (qobject_cast<QMenu*>(QApplication::activePopupWidget())) return true;
  if (isMouseInput(type)) {
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (QWidget* bar = inWindow(receiver, runMenuBars);
        bar && bar->isVisible() && bar->rect().contains(bar->mapFrom(bar->window(), at)))
      return true;
    if (QWidget* window = inWindow(receiver, contextMenuWindows);
        window && type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
      QContextMenuEvent request(QContextMenuEvent::Mouse, at, mouse->globalPosition().toPoint(),
                                mouse->modifiers());
      QCoreApplication::sendEvent(window->window(), &request);
      handled = true;
    }
    return false;
  }
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    QWidget* window = inWindow(receiver, contextMenuWindows);
    if (!window || key->key() != Qt::Key_Menu) return false;
    handled = true;
    if (type == QEvent::KeyRelease) return false;
    window = window->window();
    const QWidget* at = window->focusWidget() ? window->focusWidget() : window;
    const QPoint centre = at->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at->mapTo(window, centre),
                              at->mapToGlobal(centre), key->modifiers());
    QCoreApplication::sendEvent(window, &request);
  }
  return false;
}

// Hands held input on, in the order it came, once the event loop runs again.
void releaseHeldInput() {
  if (heldInput.empty()) return;
  QTimer::singleShot(0, [input = std::make_shared<std::vector<HeldInput>>(std::move(heldInput))] {
    for (HeldInput& h : *input) {
      if (!h.receiver) continue;
      // Made just before it is sent, so that each sees the pointer where it was.
      std::unique_ptr<QEvent> event = h.make();
      QCoreApplication::sendEvent(h.receiver, event.get());
    }
  });
  heldInput.clear();
}
}  // namespace


bool holdRunInput(QObject* receiver, QEvent* event) {
  if (!holding) return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::ShortcutOverride) {
    // An open menu keeps the keys it moves with (Esc closes it).
    if (qobject_cast<QMenu*>(QApplication::activePopupWidget())) return false;
    // A control that would keep a run-control key for itself (an edit keeps
    // Ctrl+Right) does not get it during a run: the shortcut acts.
    const auto* key = static_cast<const QKeyEvent*>(event);
    for (const QPointer<QAction>& action : runControlActions) {
      if (!action || !action->isEnabled()) continue;
      for (const QKeySequence& sequence : action->shortcuts()) {
        if (sequence.count() != 1) continue;
        const QKeyCombination wanted = sequence[0];
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (wanted.key() == key->key() &&
            (wanted.keyboardModifiers() == mods ||
             wanted.keyboardModifiers() == (mods & ~Qt::ShiftModifier))) {
          event->ignore();
          return true;
        }
      }
    }
    return false;
  }
  if (type == QEvent::Shortcut && receiver->property("toolkit.runControl").toBool()) return false;
  // Input is caught where the window system delivers it (the window), before
  // it is translated for a control; a shortcut is caught as it fires.
  if (type != QEvent::Shortcut && !(receiver->isWindowType() && isUserInput(type))) return false;
  if (type != QEvent::Shortcut) {
    bool handled = false;
    if (runMenuInput(receiver, event, handled)) return false;
    if (handled) return true;
  }
  InputMaker make = keepInput(event);
  if (!make) return true;  // held back and dropped
  if (type == QEvent::MouseMove && !heldInput.empty() && heldInput.back().receiver == receiver &&
      heldInput.back().type == QEvent::MouseMove) {
    heldInput.back().make = std::move(make);  // only the last of a series of moves matters
    return true;
  }
  heldInput.push_back({receiver, type, std::move(make)});
  return true;
}

void markAsRunControl(QAction* action) {
  action->setProperty("toolkit.runControl", true);
  std::erase_if(runControlActions, [](const QPointer<QAction>& a) { return a.isNull(); });
  runControlActions.emplace_back(action);
}

bool isRunControl(const QAction* action) {
  return action && action->property("toolkit.runControl").toBool();
}

void letMenuBarOpenDuringRuns(QWidget* menuBar) {
  std::erase_if(runMenuBars, [](const QPointer<QWidget>& w) { return w.isNull(); });
  runMenuBars.emplace_back(menuBar);
}

void letContextMenuOpenDuringRuns(QWidget* window) {
  std::erase_if(contextMenuWindows, [](const QPointer<QWidget>& w) { return w.isNull(); });
  contextMenuWindows.emplace_back(window);
}

RunEvents& runEvents() {
  static QPointer<RunEvents> events;
  if (!events) events = new RunEvents(QCoreApplication::instance());
  return *events;
}

RunScope::RunScope(QWidget* window) : previous_(runWindow) {
  runWindow = window;
  if (runDepth++ > 0) return;
  run = RunState{};
  run.clock = RunClock(wallPerPace());
  run.frameInterval = refreshInterval(window);
  run.nextEventsIn = Clock::now();  // the run's first step is shown at once
  emit runEvents().runStarted();
}

RunScope::~RunScope() {
  runWindow = previous_;
  if (--runDepth > 0) return;
  const bool wasPaused = run.paused;
  lastRunPace = run.clock.pace();
  run = RunState{};
  if (wasPaused) emit runEvents().pausedChanged(false);
  emit runEvents().runEnded();
  releaseHeldInput();
}

// The question asked under a hold runs in a nested event loop inside a
// pause, so the run takes no step until it is answered.
RunHold::RunHold() : wasHolding_(holding) { holding = false; }

RunHold::~RunHold() {
  holding = wasHolding_;
  if (runInProgress()) run.clock.restart(Clock::now());
}

bool runInProgress() { return runDepth > 0; }
RunClock::Pace runPace() { return runInProgress() ? run.clock.pace() : lastRunPace; }
QWidget* activeRunWindow() { return runWindow; }
void requestEndOfProgram() { endRequested = true; }
bool endOfProgramRequested() { return endRequested; }

void setPauseScale(double s) {
  scale = s < 0 ? 0 : s;
  if (runInProgress()) run.clock.setRate(Clock::now(), wallPerPace());
}
double pauseScale() { return scale; }


void setRunSpeed(Speed s) {
  if (s == speed) return;
  speed = s;
  if (runInProgress()) run.clock.setRate(Clock::now(), wallPerPace());
  emit runEvents().speedChanged(s);
}

Speed runSpeed() { return speed; }

void setRunPaused(bool paused) {
  if (!runInProgress() || run.paused == paused) return;
  run.paused = paused;
  run.stepping = false;
  emit runEvents().pausedChanged(paused);
}

bool runPaused() { return runInProgress() && run.paused; }

void stepRun() {
  if (!runInProgress()) return;
  if (run.paused) run.stepping = true;
  else setRunPaused(true);
}

void stopRun() {
  if (runInProgress()) run.stopRequested = true;
}

void pause(std::chrono::microseconds duration) {
  Clock::time_point now = Clock::now();
  if (!runInProgress()) {
    // Outside a run: a plain wait that keeps the window painted.
    const Clock::time_point due =
        now + std::chrono::duration_cast<Clock::duration>(Pace(duration) * wallPerPace());
    for (;;) {
      letEventsIn();
      throwIfEnded();
      now = Clock::now();
      if (now >= due) return;
      std::this_thread::sleep_until(std::min(due, now + run.frameInterval));
    }
  }
  run.clock.addStep(now, duration);
  run.stepping = false;  // a step asked for ends here
  for (;;) {
    if (run.paused) {
      // The picture as drawn, then nothing until resumed, stepped, stopped or closed.
      letEventsIn();
      throwIfEnded();
      while (run.paused && !run.stepping) {
        letEventsIn(QEventLoop::WaitForMoreEvents);
        throwIfEnded();
      }
      // The time held stands for the rest of this step's wait.
      run.clock.restart(Clock::now());
      return;
    }
    if (now >= run.nextEventsIn) {
      letEventsIn();
      throwIfEnded();
      now = Clock::now();
      if (run.paused) continue;
    }
    const Clock::time_point due = run.clock.due();
    if (now >= due) {
      run.clock.stepEnded(now);
      return;
    }
    // The screen shows the run only when the event loop is let in: a step
    // that ends before then is never seen, and the run goes on to the next
    // one at once. So the picture at each screen update is the one due then,
    // and the run wakes once per update instead of once per step.
    if (due <= run.nextEventsIn) return;
    std::this_thread::sleep_until(run.nextEventsIn);
    now = Clock::now();
  }
}

}  // namespace toolkit
