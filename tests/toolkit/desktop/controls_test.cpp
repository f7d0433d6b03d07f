#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/common/text_whole.h"
#include "toolkit/desktop/controls.h"

using namespace toolkit;
using testing_support::textShownWhole;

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

namespace {

QFont doubled(QFont f) {
  f.setPixelSize(2 * f.pixelSize());
  return f;
}

}  // namespace

// At the font it was placed with, a group keeps its geometry, roomy or
// undersized. With a doubled font a roomy group grows so that every item's
// text stays whole (never cut to other numbers), and comes back to its place
// with the font; an undersized group stays a sliver that its tooltip explains.
TEST(RadioGroup, ARoomyGroupGrowsToItsTextAtAnyFontSize) {
  QWidget window;
  window.resize(600, 400);
  const QFont font = face(QStringLiteral("Arial"), 13, true);
  RadioGroup roomy(&window, QStringLiteral("# Repetition"), {" 100", " 500", "1000", "2000"}, 2);
  roomy.setFont(font);
  roomy.place(704 - 600, 344 - 300, 129, 65);
  RadioGroup sliver(&window, QStringLiteral("B rule"), {"0.0", "0.5", "1.0", "2.0", "3.0", "4.0"}, 2);
  sliver.setFont(font);
  sliver.place(300, 10, 41, 33);
  EXPECT_EQ(roomy.geometry(), QRect(104, 44, 129, 65));
  EXPECT_EQ(sliver.geometry(), QRect(300, 10, 41, 33));
  EXPECT_TRUE(roomy.toolTip().isEmpty());
  EXPECT_FALSE(sliver.toolTip().isEmpty());
  for (int i = 0; i < roomy.count(); ++i) EXPECT_TRUE(textShownWhole(roomy.item(i))) << i;

  roomy.setFont(doubled(font));
  sliver.setFont(doubled(font));
  EXPECT_EQ(roomy.pos(), QPoint(104, 44));
  EXPECT_GT(roomy.width(), 129);
  EXPECT_GT(roomy.height(), 65);
  for (int i = 0; i < roomy.count(); ++i) {
    EXPECT_TRUE(textShownWhole(roomy.item(i))) << i;
    EXPECT_TRUE(roomy.rect().contains(roomy.item(i)->geometry())) << i;
  }
  EXPECT_TRUE(roomy.toolTip().isEmpty());
  EXPECT_EQ(sliver.geometry(), QRect(300, 10, 41, 33));
  EXPECT_FALSE(sliver.toolTip().isEmpty());
}

// Buttons and labels keep their geometry where their text fits, and grow
// about their centre where it does not, at once when the font changes.
TEST(TextFit, ButtonsAndLabelsGrowToTheirText) {
  QWidget window;
  window.resize(600, 400);
  window.setFont(face(kPGothic, 12));
  auto* start = new QPushButton(QStringLiteral("Start"), &window);
  start->setFont(face(kGothic, 13, true));
  start->setGeometry(100, 100, 50, 25);
  auto* label = new QLabel(QStringLiteral("Distribution of Sample Mean"), &window);
  label->setFont(face(QStringLiteral("Arial"), 13, true));
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(200, 200, 184, 20);
  TextFit fit(&window);
  EXPECT_EQ(start->geometry(), QRect(100, 100, 50, 25));
  EXPECT_EQ(label->geometry(), QRect(200, 200, 184, 20));
  EXPECT_TRUE(textShownWhole(start));

  start->setFont(doubled(start->font()));
  label->setFont(doubled(label->font()));
  EXPECT_TRUE(textShownWhole(start));
  EXPECT_GT(start->width(), 50);
  EXPECT_NEAR(start->geometry().center().x(), 124, 1);
  EXPECT_NEAR(start->geometry().center().y(), 112, 1);
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
  EXPECT_GE(label->height(), QFontInfo(label->font()).pixelSize());
  EXPECT_NEAR(label->geometry().center().x(), 291, 1);
}
