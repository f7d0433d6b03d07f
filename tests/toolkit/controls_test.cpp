#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "toolkit/controls.h"

using namespace toolkit;

// Items run down the first column, then down the next; a roomy group shows
// whole items and needs no tooltip, an undersized one names its items there
// and marks the selected one.
TEST(RadioGroup, ColumnsAndTheTooltipOfAnUndersizedGroup) {
  const QStringList items = {"a", "b", "c", "d", "e"};
  const struct {
    QSize size;
    QString tooltip;
  } cases[] = {
      {{160, 120}, QString()},
      {{40, 30}, QStringLiteral("G: a [b] c d e")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size.height());
    QWidget window;
    RadioGroup group(&window, QStringLiteral("G"), items, 2);
    group.setFont(face(QStringLiteral("ＭＳ ゴシック"), 13, true));
    group.place(5, 5, c.size.width(), c.size.height());
    group.setItemIndex(1);
    EXPECT_EQ(group.itemIndex(), 1);
    for (int i : {0, 1}) EXPECT_EQ(group.item(i)->x(), group.item(2)->x());
    EXPECT_LT(group.item(2)->x(), group.item(3)->x());
    EXPECT_EQ(group.item(3)->x(), group.item(4)->x());
    EXPECT_LT(group.item(0)->y(), group.item(1)->y());
    EXPECT_EQ(group.item(0)->y(), group.item(3)->y());
    for (int i = 0; i < group.count(); ++i)
      EXPECT_TRUE(group.rect().contains(group.item(i)->geometry())) << i;
    EXPECT_EQ(group.toolTip(), c.tooltip);
    EXPECT_EQ(group.item(4)->toolTip(), c.tooltip);
  }
}

// Tab into a group, forward or back, lands on its selected item.
TEST(RadioGroup, TabEntersOnTheSelectedItem) {
  QWidget window;
  auto* before = new QPushButton(QStringLiteral("before"), &window);
  auto* group = new RadioGroup(&window, QStringLiteral("G"), {"a", "b", "c", "d"}, 2);
  auto* after = new QPushButton(QStringLiteral("after"), &window);
  group->place(0, 30, 120, 60);
  after->move(0, 100);
  group->setItemIndex(2);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), group->item(2));
  QTest::keyClick(group->item(2), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
  QTest::keyClick(after, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), group->item(2));
  EXPECT_EQ(group->itemIndex(), 2);
}
