#pragma once
// The run-control actions of a window (pause, step, stop, speed) and the
// context menu of a window that has no menu bar. The actions belong to the
// window, so that their shortcuts act with no menu open, and during a run
// too, when all other input waits until the run has ended. The menus that
// hold them open during a run too, with only their run-control items enabled.
#include <QObject>
#include <QPoint>
#include <QString>
#include <QKeySequence>
#include <array>
#include <functional>

#include "toolkit/desktop/pacing.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

namespace toolkit {

class RunControls : public QObject {
  Q_OBJECT
 public:
  // Makes the actions of `window`. A window starts at the normal speed: a
  // speed chosen is not carried into the next start.
  explicit RunControls(QWidget* window);

  QAction* pauseAction;  // checked while the window's run is paused
  QAction* stepAction;
  QAction* stopAction;
  QAction* fasterAction;
  QAction* slowerAction;
  QActionGroup* speedGroup;
  std::array<QAction*, AllSpeeds.size()> speedActions;  // in the order of AllSpeeds
  QMenu* speedMenu;

  // Adds the items to a menu: Pause, Step, Stop; Faster, Slower and the Speed submenu.
  void addTo(QMenu* menu);

  // The window's title while its run is paused.
  static QString pausedTitle(const QString& title);
  // The window's title at a speed, paused or not: the speed is named when it
  // is not the normal one ("Runs (2x)", "Runs (1/4x, paused)").
  static QString runTitle(const QString& title, Speed speed, bool paused);
  // The settings' name of a speed, and the speed of a name (Normal if unknown).
  static QString speedName(Speed speed);
  static Speed speedNamed(const QString& name);

 private:
  void showRunState();
  void showPaused(bool paused);
  void showSpeed(Speed speed);
  void showTitle();
  void changeSpeedBy(int steps);

  QWidget* window_;
  QString title_;       // the window's own title, while the title shows more
  QString shownTitle_;  // what the title shows then
  bool titleShowsMore_ = false;
};

// Lets the menus of the menu bar of a window open during its runs, by mouse,
// with only their run-control items enabled; every other item (a submenu
// without run control as a whole) is disabled while the run lasts and is
// enabled again after it, as its owner left it.
void openDuringRuns(QWidget* window, QMenuBar* menuBar);

// A view option of a window: a checkable item of `menu` with a shortcut of
// the window's, checked as the settings remember it (off at first); each
// change is remembered under `settingsKey` and handed to `toggled`.
QAction* addViewOption(QWidget* window, QMenu* menu, const QString& text, const QKeySequence& key,
                       const QString& settingsKey, std::function<void(bool)> toggled);

// The context menu of a window without a menu bar: the right mouse button
// anywhere on the window where no control has a menu of its own, the Menu key
// and Shift+F10 open it. Features add their items and submenus to menu().
// It opens during a run too (the right button anywhere on the window), with
// only its run-control items enabled.
class WindowMenu : public QObject {
  Q_OBJECT
 public:
  explicit WindowMenu(QWidget* window);
  QMenu* menu() const { return menu_; }
  QAction* openAction() const { return openAction_; }  // Shift+F10
  // Opens the menu at a point of the screen.
  void popup(const QPoint& globalPos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QMenu* menu_;
  QAction* openAction_;
};

}  // namespace toolkit
