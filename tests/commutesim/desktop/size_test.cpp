// The window's Size and its controls' text at any font: whole texts under a
// doubled font (and at 192 dpi, ctest commutesim_size_192dpi), the whole
// window doubled at 200 % (ctest commutesim_size, a large screen) and kept on
// a screen scaled by Qt (ctest commutesim_size_scaled).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "tests/common/text_whole.h"
#include "commutesim/desktop/main_window.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/run_control.h"
#include "toolkit/desktop/window_size.h"
#include "toolkit/desktop/qt_canvas.h"

using namespace commutesim;
using namespace toolkit;
using testing_support::doubleFonts;
using testing_support::textsCut;

namespace {

QString screenName() { return QGuiApplication::primaryScreen()->name(); }

class CommutesimSize : public ::testing::Test {
 protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings().clear();
  }
  void TearDown() override {
    form.reset();
    QSettings().clear();
  }
  void open() {
    form = std::make_unique<MainWindow>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  QAction* sizeItem(int percent) {
    auto* menu = form->windowMenu->menu()->findChild<QMenu*>(QStringLiteral("sizeMenu"));
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
      if (a->data().toInt() == percent) return a;
    return nullptr;
  }

  std::unique_ptr<MainWindow> form;
};

}  // namespace

// The four levels never all read "0": every button and every item of a group
// that shows its items whole keeps its text whole at the screen's font and
// style and under a doubled font; the undersized B rule group stays the
// sliver it is, its items named in its tooltip.
TEST_F(CommutesimSize, EveryButtonAndRadioTextIsWholeAtAnyFontSize) {
  open();
  EXPECT_EQ(textsCut(form.get()), QStringList());
  doubleFonts(form.get());
  EXPECT_EQ(textsCut(form.get()), QStringList());
  EXPECT_TRUE(form->criticalLevelGroup->toolTip().isEmpty());
  EXPECT_TRUE(form->ruleGroup->toolTip().contains(QStringLiteral("4.0")));
}

// 200 % in the context menu doubles the window, its controls and fonts, and
// shows each chart as its image scaled; it is remembered; 100 % brings every
// pixel back.
TEST_F(CommutesimSize, At200PercentTheWholeWindowIsDoubled) {
  if (screenName() != QStringLiteral("large")) GTEST_SKIP() << "run by ctest commutesim_size";
  open();
  const QImage at100 = form->grab().toImage();
  ASSERT_NE(sizeItem(200), nullptr);
  sizeItem(200)->trigger();
  EXPECT_EQ(form->windowSize->factor(), 2.0);
  EXPECT_EQ(form->size(), QSize(1724, 814));
  EXPECT_EQ(form->startButton->geometry(), QRect(1488, 496, 150, 50));
  EXPECT_EQ(form->criticalLevelGroup->geometry(), QRect(1458, 144, 200, 98));
  EXPECT_EQ(form->log->font().pixelSize(), 24);
  for (PaintBox* box : {form->passengerChart, form->preferenceChart}) {
    const QImage chart = imageOf(box->canvas()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(chart.size(), QSize(220, 350));
    EXPECT_EQ(box->size(), QSize(440, 700));
    EXPECT_EQ(box->grab().toImage().convertToFormat(QImage::Format_RGB32),
              chart.scaled(440, 700, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  }
  EXPECT_EQ(textsCut(form.get()), QStringList());

  form.reset();
  open();
  EXPECT_EQ(form->windowSize->chosen(), 200);
  EXPECT_EQ(form->size(), QSize(1724, 814));
  sizeItem(100)->trigger();
  EXPECT_EQ(form->size(), QSize(862, 407));
  EXPECT_EQ(form->startButton->geometry(), QRect(744, 248, 75, 25));
  EXPECT_EQ(form->grab().toImage(), at100);
}

// On 960 x 540 device-independent pixels (Qt's scaling at 2 on 1920 x 1080),
// even 200 % gives a window that fits, with its buttons on the screen.
TEST_F(CommutesimSize, OnAScreenScaledByQtTheWindowFits) {
  if (screenName() != QStringLiteral("fullhd")) GTEST_SKIP() << "run by ctest commutesim_size_scaled";
  QSettings().setValue(QStringLiteral("view/size"), 200);
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  open();
  EXPECT_EQ(form->windowSize->chosen(), 200);
  EXPECT_EQ(form->windowSize->factor(), 1.0);
  QTRY_VERIFY(available.contains(form->frameGeometry()));
  for (QPushButton* b : {form->startButton, form->endButton, form->changeButton})
    EXPECT_TRUE(available.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
}
