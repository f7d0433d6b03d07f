#pragma once
// The run-control actions of a window (pause, step, stop, speed) and the
// context menu of a window that has no menu bar. The actions belong to the
// window, so that their shortcuts act with no menu open, and during a run
// too, when all other input waits until the run has ended.
#include <QObject>
#include <QPoint>
#include <QString>
#include <QKeySequence>
#include <array>
#include <functional>

#include "pacing.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace toolkit {

class RunControls : public QObject {
  Q_OBJECT
 public:
  // Makes the actions of `window` and takes the speed chosen last time
  // (QSettings, key "run/speed").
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
  // The settings' name of a speed, and the speed of a name (Normal if unknown).
  static QString speedName(Speed speed);
  static Speed speedNamed(const QString& name);

 private:
  void showRunState();
  void showPaused(bool paused);
  void showSpeed(Speed speed);
  void changeSpeedBy(int steps);

  QWidget* window_;
  QString title_;  // the window's own title, while it shows the pause
  bool titleShowsPause_ = false;
};

// A view option of a window: a checkable item of `menu` with a shortcut of
// the window's, checked as the settings remember it (off at first); each
// change is remembered under `settingsKey` and handed to `toggled`.
QAction* addViewOption(QWidget* window, QMenu* menu, const QString& text, const QKeySequence& key,
                       const QString& settingsKey, std::function<void(bool)> toggled);

// The context menu of a window without a menu bar: the right mouse button
// anywhere on the window where no control has a menu of its own, the Menu key
// and Shift+F10 open it. Features add their items and submenus to menu().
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
