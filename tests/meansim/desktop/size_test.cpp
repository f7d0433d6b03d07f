// The window's Size and its controls' text at any font: whole texts under a
// doubled font (and at 192 dpi, ctest meansim_size_192dpi), the whole window
// doubled at 200 % (ctest meansim_size, a large screen) and the window on the
// screen with Qt's own scaling at 2 on a 1920 x 1080 screen (ctest
// meansim_size_scaled).
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "tests/common/text_whole.h"
#include "meansim/desktop/main_window.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/window_size.h"

using namespace meansim;
using namespace toolkit;
using testing_support::doubleFonts;
using testing_support::textsCut;

namespace {

QString screenName() { return QGuiApplication::primaryScreen()->name(); }

class MeansimSize : public ::testing::Test {
 protected:
  void SetUp() override { QSettings().clear(); }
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
    auto* menu = form->viewMenu->findChild<QMenu*>(QStringLiteral("sizeMenu"));
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
      if (a->data().toInt() == percent) return a;
    return nullptr;
  }
  // A press and a move on the population chart, at a position of the widget.
  void drag(QPoint from, QPoint to) {
    QWidget* chart = form->populationChart;
    QMouseEvent press(QEvent::MouseButtonPress, from, chart->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &press);
    QMouseEvent move(QEvent::MouseMove, to, chart->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, chart->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &release);
  }

  std::unique_ptr<MainWindow> form;
};

}  // namespace

// "1000" never reads "100": every button and every item of a group that
// shows its items whole keeps its text whole at the screen's font and
// style, and under a doubled font.
TEST_F(MeansimSize, EveryButtonAndRadioTextIsWholeAtAnyFontSize) {
  open();
  EXPECT_EQ(textsCut(form.get()), QStringList());
  doubleFonts(form.get());
  EXPECT_EQ(textsCut(form.get()), QStringList());
}

// 200 % doubles the controls, their fonts and the charts' pixels; a drag on
// the doubled population chart edits the bar under the pointer as at 100 %;
// the next start opens at 200 %, and 100 % brings every pixel back.
TEST_F(MeansimSize, At200PercentTheWholeWindowIsDoubled) {
  if (screenName() != QStringLiteral("large")) GTEST_SKIP() << "run by ctest meansim_size";
  open();
  const QImage at100 = form->centralWidget()->grab().toImage();
  ASSERT_NE(sizeItem(200), nullptr);
  EXPECT_EQ(form->windowSize->chosen(), 100);
  EXPECT_TRUE(sizeItem(100)->isChecked());

  sizeItem(200)->trigger();
  EXPECT_EQ(form->windowSize->factor(), 2.0);
  EXPECT_EQ(form->centralWidget()->size(), QSize(1832, 1072));
  EXPECT_EQ(form->startButton->geometry(), QRect(1564, 924, 152, 50));
  EXPECT_EQ(form->startButton->font().pixelSize(), 26);
  EXPECT_EQ(form->notes->geometry(), QRect(1040, 256, 738, 402));
  EXPECT_EQ(form->repetitionsGroup->geometry(), QRect(1408, 688, 258, 130));
  const QImage chart = imageOf(form->distributionChart->canvas()).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(chart.size(), QSize(220, 340));
  EXPECT_EQ(form->distributionChart->grab().toImage().convertToFormat(QImage::Format_RGB32),
            chart.scaled(440, 680, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  EXPECT_EQ(textsCut(form.get()), QStringList());

  // Bar 2 (columns 90..129) dragged to row 110: 0.25, at canvas or at twice its pixels.
  form->editPopulationAction->setChecked(true);
  drag(QPoint(2 * 100, 2 * 150), QPoint(2 * 100 + 1, 2 * 110));
  EXPECT_EQ(form->population(), withBar(PopulationTable, 2, 0.25));

  form.reset();
  open();
  EXPECT_EQ(form->windowSize->chosen(), 200);
  EXPECT_EQ(form->windowSize->factor(), 2.0);
  EXPECT_EQ(form->startButton->geometry(), QRect(1564, 924, 152, 50));

  sizeItem(100)->trigger();
  form->setPopulation(PopulationTable);
  form->editPopulationAction->setChecked(false);
  EXPECT_EQ(form->startButton->geometry(), QRect(782, 462, 76, 25));
  EXPECT_EQ(form->centralWidget()->size(), QSize(916, 536));
  EXPECT_EQ(form->centralWidget()->grab().toImage(), at100);
}

// With Qt's scaling at 2 on a 1920 x 1080 screen (960 x 540 device-independent
// pixels), the window is shrunk to fit and kept on the screen: Start and End
// can be pressed.
TEST_F(MeansimSize, OnAScreenScaledByQtTheWindowFitsWithStartAndEnd) {
  if (screenName() != QStringLiteral("fullhd")) GTEST_SKIP() << "run by ctest meansim_size_scaled";
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(available.size(), QSize(960, 540));
  open();
  EXPECT_LT(form->windowSize->factor(), 1.0);
  QTRY_VERIFY(available.contains(form->frameGeometry()));
  for (QPushButton* b : {form->startButton, form->endButton})
    EXPECT_TRUE(available.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
        << b->text().toStdString();
  EXPECT_EQ(textsCut(form.get()), QStringList());
}
