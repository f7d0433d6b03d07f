#pragma once
// Run control by mouse: clicks made as the window system delivers them, to
// the window that holds the widget (where a run holds input back), on menu
// titles, context menus and menu items.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "toolkit/desktop/pacing.h"

namespace run_menus {

inline void clickOn(QWidget* w, const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* top = w->window();
  QTest::mouseClick(top->windowHandle(), button, {}, w->mapTo(top, at));
}

// The menu's title on the menu bar, clicked.
inline void clickTitle(QMenuBar* bar, QMenu* menu) {
  clickOn(bar, bar->actionGeometry(menu->menuAction()).center());
}

// The menu's item, clicked where it is shown.
inline void clickItem(QMenu* menu, QAction* item) {
  ASSERT_TRUE(menu->isVisible()) << menu->title().toStdString();
  ASSERT_TRUE(menu->actions().contains(item)) << item->text().toStdString();
  clickOn(menu, menu->actionGeometry(item).center());
}

// An item of a menu of the menu bar: its title clicked, then the item.
inline void choose(QMenuBar* bar, QMenu* menu, QAction* item) {
  clickTitle(bar, menu);
  clickItem(menu, item);
}

// An item of the window's context menu: the right button at the middle of
// `at`, then the item.
inline void chooseFromContextMenu(QWidget* at, QMenu* menu, QAction* item) {
  clickOn(at, at->rect().center(), Qt::RightButton);
  clickItem(menu, item);
}

// The enabled items of a menu or a menu bar, submenus included, other than
// run control.
inline QStringList enabledItemsBesidesRunControl(const QWidget* menus) {
  QStringList texts;
  for (QAction* a : menus->actions()) {
    if (a->isSeparator() || toolkit::isRunControl(a)) continue;
    if (a->menu()) {
      if (!a->isEnabled()) continue;
      texts << enabledItemsBesidesRunControl(a->menu());
    } else if (a->isEnabled()) {
      texts << a->text();
    }
  }
  return texts;
}

}  // namespace run_menus
