/*
 * Builds a window's run-control actions and keeps them, its title and its other menu items in step
 * with the shared run state. RunControls creates actions owned by the window that call the run
 * functions, and listens to runEvents() to update enabled states, check marks and the title.
 * Pause, step and stop are live only in the window whose run is active. RunMenuItems disables
 * other items when that window's run starts and restores each to its owner's latest wish when the
 * run ends. WindowMenu opens a context menu, and addViewOption keeps checkable options in
 * QSettings.
 */
#include "toolkit/desktop/run_control.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <map>

#include "toolkit/desktop/application.h"

namespace toolkit {

namespace {

// Finds a speed's position in AllSpeeds. A speed that is not found gives 2, the slot the
// constructor's menu texts label as normal speed.
int speedIndex(Speed speed) {
  for (std::size_t i = 0; i < AllSpeeds.size(); ++i)
    if (AllSpeeds[i] == speed) return static_cast<int>(i);
  return 2;
}
}  // namespace

// These names are stored in settings and are not translated, so a saved name reads back the same
// in any language.
QString RunControls::speedName(Speed speed) {
  switch (speed) {
    case Speed::Quarter: return QStringLiteral("quarter");
    case Speed::Half: return QStringLiteral("half");
    case Speed::Normal: return QStringLiteral("normal");
    case Speed::Double: return QStringLiteral("double");
    case Speed::Quadruple: return QStringLiteral("quadruple");
    case Speed::NoPauses: return QStringLiteral("no-pauses");
  }
  // Reached only for a value outside the enum's cases.
  return QStringLiteral("normal");
}

// Searches all speeds in order; an unknown or empty name gives Normal.
Speed RunControls::speedNamed(const QString& name) {
  for (Speed s : AllSpeeds)
    if (speedName(s) == name) return s;
  return Speed::Normal;
}

QString RunControls::pausedTitle(const QString& title) { return tr("%1 (paused)").arg(title); }

// For example, "Runs" at Double speed and paused gives "Runs (2x, paused)". At Normal speed only
// the paused mark is added, so unpaused it gives "Runs" unchanged.
QString RunControls::runTitle(const QString& title, Speed speed, bool paused) {
  QString name;
  switch (speed) {
    case Speed::Quarter: name = tr("1/4x"); break;
    case Speed::Half: name = tr("1/2x"); break;
    case Speed::Normal: return paused ? pausedTitle(title) : title;
    case Speed::Double: name = tr("2x"); break;
    case Speed::Quadruple: name = tr("4x"); break;
    case Speed::NoPauses: name = tr("no pauses"); break;
  }
  return paused ? tr("%1 (%2, paused)").arg(title, name) : tr("%1 (%2)").arg(title, name);
}

// Parented to the window, so it is deleted with it. The actions are added to the window, so their
// window-wide shortcuts fire with no menu open.
RunControls::RunControls(QWidget* window) : QObject(window), window_(window) {
  auto make = [this](const QString& text, QList<QKeySequence> keys) {
    auto* action = new QAction(text, window_);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The mark is what RunMenuItems checks to leave these actions enabled during a run.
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

  // The group is exclusive, so checking one speed unchecks the others.
  speedGroup = new QActionGroup(this);
  // These texts must stay in the order of AllSpeeds, because the loop below indexes both arrays
  // with the same i.
  const QString speedTexts[] = {tr("&Quarter speed (1/4)"), tr("&Half speed (1/2)"),
                                tr("&Normal speed (1)"),    tr("&Double speed (2)"),
                                tr("&Four times speed (4)"), tr("No &pauses")};
  for (std::size_t i = 0; i < AllSpeeds.size(); ++i) {
    const Speed speed = AllSpeeds[i];
    QAction* action = make(speedTexts[i], {});
    action->setCheckable(true);
    speedGroup->addAction(action);
    speedActions[i] = action;
    // Each lambda captures its own speed by value.
    connect(action, &QAction::triggered, this, handler([speed] { setRunSpeed(speed); }));
  }
  speedActions[static_cast<std::size_t>(speedIndex(Speed::Normal))]->setShortcut(
      QKeySequence(Qt::CTRL | Qt::Key_0));
  speedMenu = new QMenu(tr("Spee&d"), window_);
  speedMenu->addActions(speedGroup->actions());

  // Reacts to toggled rather than triggered. showPaused blocks signals when it sets the check
  // mark, so a displayed state is not sent back to the run.
  connect(pauseAction, &QAction::toggled, this, [](bool paused) { setRunPaused(paused); });
  connect(stepAction, &QAction::triggered, this, handler([] { stepRun(); }));
  connect(stopAction, &QAction::triggered, this, handler([] { stopRun(); }));
  connect(fasterAction, &QAction::triggered, this, handler([this] { changeSpeedBy(1); }));
  connect(slowerAction, &QAction::triggered, this, handler([this] { changeSpeedBy(-1); }));

  RunEvents& events = runEvents();
  // showRunState runs both when a run starts and when it ends, to enable or disable pause, step
  // and stop.
  connect(&events, &RunEvents::runStarted, this, &RunControls::showRunState);
  connect(&events, &RunEvents::runEnded, this, &RunControls::showRunState);
  connect(&events, &RunEvents::pausedChanged, this, &RunControls::showPaused);
  connect(&events, &RunEvents::speedChanged, this, &RunControls::showSpeed);

  // Each new window resets the shared speed to Normal. It then shows the speed and run state
  // directly instead of relying on a signal.
  setRunSpeed(Speed::Normal);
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
  // The actions are live only when a run is going and it belongs to this window; another window's
  // run leaves them disabled.
  const bool ours = runInProgress() && activeRunWindow() == window_;
  pauseAction->setEnabled(ours);
  stepAction->setEnabled(ours);
  stopAction->setEnabled(ours);
  showPaused(ours && runPaused());
}

void RunControls::showPaused(bool paused) {
  // A paused run that belongs to another window shows as unpaused here.
  paused = paused && activeRunWindow() == window_;
  {
    // Blocks toggled, so updating the check mark does not call setRunPaused again.
    const QSignalBlocker block(pauseAction);
    pauseAction->setChecked(paused);
  }
  showTitle();
}

void RunControls::showSpeed(Speed speed) {
  speedActions[static_cast<std::size_t>(speedIndex(speed))]->setChecked(true);
  // Faster is disabled at the last speed and Slower at the first.
  fasterAction->setEnabled(speed != AllSpeeds.back());
  slowerAction->setEnabled(speed != AllSpeeds.front());
  showTitle();
}

void RunControls::showTitle() {
  const QString current = window_->windowTitle();
  // A title set by the window meanwhile is its own title from then on.
  if (!titleShowsMore_ || current != shownTitle_) title_ = current;
  const bool paused = runPaused() && activeRunWindow() == window_;
  const QString shown = runTitle(title_, runSpeed(), paused);
  titleShowsMore_ = shown != title_;
  shownTitle_ = shown;
  // Sets the title only when it differs from what is already shown.
  if (shown != current) window_->setWindowTitle(shown);
}

void RunControls::changeSpeedBy(int steps) {
  // Clamped, so with six speeds index 5 + 1 stays 5 and index 0 - 1 stays 0.
  const int i = std::clamp(speedIndex(runSpeed()) + steps, 0, static_cast<int>(AllSpeeds.size()) - 1);
  setRunSpeed(AllSpeeds[static_cast<std::size_t>(i)]);
}

namespace {

// Disables the items of a window's menus other than run control while its
// run lasts. What an item's owner does to it meanwhile (a menu that brings
// its items up to date as it opens) is kept for the end of the run.
class RunMenuItems : public QObject {
 public:
  RunMenuItems(QWidget* window, QWidget* menus) : QObject(menus), window_(window), menus_(menus) {
    connect(&runEvents(), &RunEvents::runStarted, this, &RunMenuItems::hold);
    connect(&runEvents(), &RunEvents::runEnded, this, &RunMenuItems::release);
  }

 private:
  // Recursive: true when this menu or any submenu nested in it holds a run-control action.
  static bool holdsRunControl(const QWidget* menu) {
    for (const QAction* a : menu->actions())
      if (isRunControl(a) || (a->menu() && holdsRunControl(a->menu()))) return true;
    return false;
  }

  void hold() {
    // Only the window whose run started holds its items; the menus of other windows stay as they
    // are.
    if (activeRunWindow() != window_) return;
    // A menu bar's menus open; a submenu without run control is one item.
    const bool bar = qobject_cast<QMenuBar*>(menus_) != nullptr;
    holdItemsOf(menus_, bar);
  }

  // Descends into submenus where required; any other submenu's own action is disabled as a single
  // item.
  void holdItemsOf(const QWidget* menu, bool openEveryMenu) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || isRunControl(a)) continue;
      if (a->menu() && (openEveryMenu || holdsRunControl(a->menu()))) {
        holdItemsOf(a->menu(), false);
        continue;
      }
      // An action reached twice keeps the state recorded the first time.
      if (wanted_.count(a)) continue;
      // Records the owner's state before disabling the action. From then on, an enable by the
      // owner is recorded and undone at once, while a disable is only recorded.
      wanted_[a] = {a, a->isEnabled()};
      connect(a, &QAction::enabledChanged, this, [this, a](bool on) {
        // setting_ marks this object's own setEnabled calls, which must not be taken for the
        // owner's wish.
        if (setting_) return;
        wanted_[a].on = on;
        if (on) setEnabled(a, false);
      });
      setEnabled(a, false);
    }
  }

  void release() {
    // Empties the map before restoring; clear() makes it empty whatever state the move leaves it
    // in, so the next run's hold starts afresh.
    auto held = std::move(wanted_);
    wanted_.clear();
    for (auto& [key, item] : held) {
      // The QPointer is null if the action was deleted during the run.
      if (!item.action) continue;
      // Stops tracking the owner's changes once the run is over, then restores the wanted state.
      disconnect(item.action, &QAction::enabledChanged, this, nullptr);
      setEnabled(item.action, item.on);
    }
  }

  void setEnabled(QAction* action, bool on) {
    setting_ = true;
    action->setEnabled(on);
    setting_ = false;
  }

  QWidget* window_;
  QWidget* menus_;
  // The owner's wanted state, keyed by raw pointer; the QPointer tells whether the action still
  // exists.
  struct Held {
    QPointer<QAction> action;
    bool on = true;  // as its owner wants it
  };
  std::map<const QAction*, Held> wanted_;
  bool setting_ = false;
};

}  // namespace

void openDuringRuns(QWidget* window, QMenuBar* menuBar) {
  letMenuBarOpenDuringRuns(menuBar);
  // Parented to the menu bar, so it lives as long as the bar does.
  new RunMenuItems(window, menuBar);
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
    // The centre of the focused control (or of the window when nothing has focus), in screen
    // coordinates.
    popup(at->mapToGlobal(QPoint(at->width() / 2, at->height() / 2)));
  });
  // Watches the window's own events to catch context-menu requests.
  window_->installEventFilter(this);
  markAsRunControl(openAction_);
  letContextMenuOpenDuringRuns(window_);
  new RunMenuItems(window_, menu_);
}

void WindowMenu::popup(const QPoint& globalPos) { menu_->popup(globalPos); }

bool WindowMenu::eventFilter(QObject* watched, QEvent* event) {
  // A control with a menu of its own (an edit) takes the request; the others
  // pass it on to the window.
  if (watched == window_ && event->type() == QEvent::ContextMenu) {
    popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    // Returning true consumes the event, so it goes no further.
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
  // The checked state is read from QSettings (false if never stored) before the connection is
  // made. This initial setChecked therefore neither writes the setting nor calls toggled, so the
  // caller must apply the initial state itself.
  action->setChecked(QSettings().value(settingsKey, false).toBool());
  QObject::connect(action, &QAction::toggled, window,
                   [settingsKey, toggled = std::move(toggled)](bool on) {
                     // Each change is written to the settings before `toggled` runs.
                     QSettings().setValue(settingsKey, on);
                     toggled(on);
                   });
  return action;
}

}  // namespace toolkit
