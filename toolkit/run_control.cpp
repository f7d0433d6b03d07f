/*
 * Builds a window's run controls and its context menu. RunControls makes actions owned by the
 * window and wires them to the run calls of application.h. It then follows the runEvents signals
 * to keep those actions in step: enabled only for this window's run, a check mark and title for
 * the pause, and a check mark and faster/slower state for the speed, which is saved in QSettings.
 * WindowMenu opens its menu from unclaimed context-menu events and Shift+F10, and addViewOption
 * makes checkable options remembered in the settings.
 */
#include "run_control.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSettings>
#include <QWidget>
#include <algorithm>

#include "application.h"

namespace toolkit {

namespace {
const QString SpeedKey = QStringLiteral("run/speed");

// Position of a speed in AllSpeeds, which also indexes speedActions and speedTexts; a speed not
// found gives 2, the third entry.
int speedIndex(Speed speed) {
  for (std::size_t i = 0; i < AllSpeeds.size(); ++i)
    if (AllSpeeds[i] == speed) return static_cast<int>(i);
  return 2;
}
}  // namespace

QString RunControls::speedName(Speed speed) {
  switch (speed) {
    case Speed::Quarter: return QStringLiteral("quarter");
    case Speed::Half: return QStringLiteral("half");
    case Speed::Normal: return QStringLiteral("normal");
    case Speed::Double: return QStringLiteral("double");
    case Speed::Quadruple: return QStringLiteral("quadruple");
    case Speed::NoPauses: return QStringLiteral("no-pauses");
  }
  return QStringLiteral("normal");
}

// A stored name that matches no speed, such as a misspelt one, gives Normal, so a bad setting
// never leaves the window without a speed.
Speed RunControls::speedNamed(const QString& name) {
  for (Speed s : AllSpeeds)
    if (speedName(s) == name) return s;
  return Speed::Normal;
}

QString RunControls::pausedTitle(const QString& title) { return tr("%1 (paused)").arg(title); }

RunControls::RunControls(QWidget* window) : QObject(window), window_(window) {
  // Each action is owned by and added to the window with a window shortcut context, so its keys
  // act while the window is active even with no menu open.
  auto make = [this](const QString& text, QList<QKeySequence> keys) {
    auto* action = new QAction(text, window_);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    markAsRunControl(action);
    window_->addAction(action);
    return action;
  };
  pauseAction = make(tr("&Pause"), {QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_Pause)});
  pauseAction->setCheckable(true);
  stepAction = make(tr("S&tep"), {QKeySequence(Qt::CTRL | Qt::Key_Right)});
  stopAction = make(tr("&Stop"), {QKeySequence(Qt::Key_Escape)});
  fasterAction = make(tr("&Faster"), {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                      QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  slowerAction = make(tr("S&lower"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});

  speedGroup = new QActionGroup(this);
  const QString speedTexts[] = {tr("&Quarter speed (1/4)"), tr("&Half speed (1/2)"),
                                tr("&Normal speed (1)"),    tr("&Double speed (2)"),
                                tr("&Four times speed (4)"), tr("No &pauses")};
  for (std::size_t i = 0; i < AllSpeeds.size(); ++i) {
    const Speed speed = AllSpeeds[i];
    QAction* action = make(speedTexts[i], {});
    action->setCheckable(true);
    speedGroup->addAction(action);
    speedActions[i] = action;
    // Each speed action captures its own speed, so choosing one sets that speed directly instead
    // of stepping.
    connect(action, &QAction::triggered, this, handler([speed] { setRunSpeed(speed); }));
  }
  // Only the Normal action gets a shortcut, Ctrl+0.
  speedActions[static_cast<std::size_t>(speedIndex(Speed::Normal))]->setShortcut(
      QKeySequence(Qt::CTRL | Qt::Key_0));
  speedMenu = new QMenu(tr("Spee&d"), window_);
  speedMenu->addActions(speedGroup->actions());

  connect(pauseAction, &QAction::toggled, this, [](bool paused) { setRunPaused(paused); });
  connect(stepAction, &QAction::triggered, this, handler([] { stepRun(); }));
  connect(stopAction, &QAction::triggered, this, handler([] { stopRun(); }));
  connect(fasterAction, &QAction::triggered, this, handler([this] { changeSpeedBy(1); }));
  connect(slowerAction, &QAction::triggered, this, handler([this] { changeSpeedBy(-1); }));

  RunEvents& events = runEvents();
  connect(&events, &RunEvents::runStarted, this, &RunControls::showRunState);
  connect(&events, &RunEvents::runEnded, this, &RunControls::showRunState);
  connect(&events, &RunEvents::pausedChanged, this, &RunControls::showPaused);
  // Every speedChanged is both shown and written to the settings, so the next window starts at the
  // last speed chosen.
  connect(&events, &RunEvents::speedChanged, this, [this](Speed speed) {
    showSpeed(speed);
    QSettings().setValue(SpeedKey, speedName(speed));
  });

  // The connections above come first, so a change this call causes is shown and saved; showSpeed
  // and showRunState then set the actions directly for the starting state.
  setRunSpeed(speedNamed(QSettings().value(SpeedKey, speedName(Speed::Normal)).toString()));
  showSpeed(runSpeed());
  showRunState();
}

void RunControls::addTo(QMenu* menu) {
  menu->addAction(pauseAction);
  menu->addAction(stepAction);
  menu->addAction(stopAction);
  menu->addSeparator();
  menu->addAction(fasterAction);
  menu->addAction(slowerAction);
  menu->addMenu(speedMenu);
}

void RunControls::showRunState() {
  // Only the window whose run is in progress gets Pause, Step and Stop; while another window runs
  // they stay disabled and unchecked.
  const bool ours = runInProgress() && activeRunWindow() == window_;
  pauseAction->setEnabled(ours);
  stepAction->setEnabled(ours);
  stopAction->setEnabled(ours);
  showPaused(ours && runPaused());
}

void RunControls::showPaused(bool paused) {
  paused = paused && activeRunWindow() == window_;
  {
    // Blocks toggled while the check mark is set, so showing a pause does not call setRunPaused
    // back.
    const QSignalBlocker block(pauseAction);
    pauseAction->setChecked(paused);
  }
  // titleShowsPause_ keeps the saved title from being overwritten by the paused one when the pause
  // is shown twice; "Maze" shows "Maze (paused)" and returns to "Maze".
  if (paused && !titleShowsPause_) {
    title_ = window_->windowTitle();
    window_->setWindowTitle(pausedTitle(title_));
    titleShowsPause_ = true;
  } else if (!paused && titleShowsPause_) {
    window_->setWindowTitle(title_);
    titleShowsPause_ = false;
  }
}

void RunControls::showSpeed(Speed speed) {
  speedActions[static_cast<std::size_t>(speedIndex(speed))]->setChecked(true);
  // Faster is disabled at the last speed of AllSpeeds, and Slower at the first.
  fasterAction->setEnabled(speed != AllSpeeds.back());
  slowerAction->setEnabled(speed != AllSpeeds.front());
}

void RunControls::changeSpeedBy(int steps) {
  // Clamped to the ends: at the last speed, +1 gives the last index again, so the same speed is
  // set once more.
  const int i = std::clamp(speedIndex(runSpeed()) + steps, 0, static_cast<int>(AllSpeeds.size()) - 1);
  setRunSpeed(AllSpeeds[static_cast<std::size_t>(i)]);
}

WindowMenu::WindowMenu(QWidget* window)
    : QObject(window), window_(window), menu_(new QMenu(window)),
      openAction_(new QAction(window)) {
  menu_->setObjectName(QStringLiteral("windowMenu"));
  openAction_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
  openAction_->setShortcutContext(Qt::WindowShortcut);
  window_->addAction(openAction_);
  connect(openAction_, &QAction::triggered, this, [this] {
    // At the control with the keyboard focus, as the Menu key opens it.
    const QWidget* at = window_->focusWidget() ? window_->focusWidget() : window_;
    // Opens at the centre of that control in screen coordinates; a 200 by 40 control opens at its
    // local point (100, 20).
    popup(at->mapToGlobal(QPoint(at->width() / 2, at->height() / 2)));
  });
  window_->installEventFilter(this);
}

void WindowMenu::popup(const QPoint& globalPos) { menu_->popup(globalPos); }

bool WindowMenu::eventFilter(QObject* watched, QEvent* event) {
  // A control with a menu of its own (an edit) takes the request; the others
  // pass it on to the window.
  if (watched == window_ && event->type() == QEvent::ContextMenu) {
    popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return QObject::eventFilter(watched, event);
}

QAction* addViewOption(QWidget* window, QMenu* menu, const QString& text, const QKeySequence& key,
                       const QString& settingsKey, std::function<void(bool)> toggled) {
  QAction* action = menu->addAction(text);
  action->setCheckable(true);
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  window->addAction(action);
  // The stored state is set before toggled is connected, so loading it neither rewrites the
  // setting nor calls `toggled`.
  action->setChecked(QSettings().value(settingsKey, false).toBool());
  QObject::connect(action, &QAction::toggled, window,
                   [settingsKey, toggled = std::move(toggled)](bool on) {
                     QSettings().setValue(settingsKey, on);
                     toggled(on);
                   });
  return action;
}

}  // namespace toolkit
