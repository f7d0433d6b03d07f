#include "pacing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QWheelEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "errors.h"

namespace toolkit {

namespace {
QWidget* runWindow = nullptr;
int runDepth = 0;
bool endRequested = false;
double scale = 1.0;
bool holding = false;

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
  // Input is caught where the window system delivers it (the window), before
  // it is translated for a control; a shortcut is caught as it fires.
  if (type != QEvent::Shortcut && !(receiver->isWindowType() && isUserInput(type))) return false;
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

RunScope::RunScope(QWidget* window) : previous_(runWindow) {
  runWindow = window;
  ++runDepth;
}

RunScope::~RunScope() {
  runWindow = previous_;
  if (--runDepth == 0) releaseHeldInput();
}

bool runInProgress() { return runDepth > 0; }
QWidget* activeRunWindow() { return runWindow; }
void requestEndOfProgram() { endRequested = true; }
bool endOfProgramRequested() { return endRequested; }

void setPauseScale(double s) { scale = s < 0 ? 0 : s; }
double pauseScale() { return scale; }

void pause(std::chrono::microseconds duration) {
  using clock = std::chrono::steady_clock;
  const auto deadline =
      clock::now() + std::chrono::duration_cast<clock::duration>(duration * scale);
  for (;;) {
    // All events are handled, so that a close request from the window
    // system arrives now; input is held back by holdRunInput.
    holding = runInProgress();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    holding = false;
    if (endRequested) throw ProgramClosing{};
    const auto left = deadline - clock::now();
    if (left <= clock::duration::zero()) return;
    std::this_thread::sleep_for(std::min<clock::duration>(left, std::chrono::milliseconds(5)));
  }
}

}  // namespace toolkit
