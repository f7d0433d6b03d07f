// The Size of a window: controls and fonts scaled, canvases shown scaled with
// positions mapped back, the fitting rule and the remembered choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "toolkit/desktop/controls.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/window_size.h"

using namespace toolkit;

namespace {

// A canvas with a pattern whose every pixel counts: stripes one pixel wide
// and a block at its far corner.
void drawPattern(Canvas& c) {
  c.pen.color = clBlack;
  for (int x = 0; x < c.width(); x += 3) {
    c.moveTo(x, 0);
    c.lineTo(x, c.height());
  }
  c.brush.color = clRed;
  c.pen.color = clRed;
  c.rectangle(c.width() - 7, c.height() - 5, c.width(), c.height());
}

}  // namespace

// At a whole scale each canvas pixel is a block of screen pixels: the box
// shows exactly the canvas scaled; at any scale a position maps back to the
// canvas pixel under it, and the whole canvas is shown.
TEST(PaintBox, ShowsTheCanvasScaledAndMapsPositionsBack) {
  PaintBox box(nullptr, clWhite);
  box.setBoxSize(50, 40);
  drawPattern(box.canvas());
  const QImage original = imageOf(box.canvas()).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32), original);

  box.setScale(2);
  box.setBoxSize(50, 40);
  EXPECT_EQ(box.size(), QSize(100, 80));
  EXPECT_EQ(box.canvas().width(), 50);
  EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32),
            original.scaled(100, 80, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  EXPECT_EQ(box.canvasPoint(QPointF(0, 0)), QPoint(0, 0));
  EXPECT_EQ(box.canvasPoint(QPointF(99.5, 79.5)), QPoint(49, 39));
  EXPECT_EQ(box.canvasPoint(QPointF(21, 30)), QPoint(10, 15));
  EXPECT_EQ(box.shownRect(QRect(10, 15, 3, 2)), QRect(20, 30, 6, 4));

  box.setScale(1.5);
  box.setBoxSize(50, 40);
  EXPECT_EQ(box.size(), QSize(75, 60));
  EXPECT_EQ(box.canvasPoint(QPointF(74, 59)), QPoint(49, 39));
  EXPECT_EQ(box.canvasPoint(QPointF(15, 15)), QPoint(10, 10));
  // Complete and evenly scaled: the far corner's block is there, as large
  // across as down in proportion, and the stripes still stripes.
  const QImage shown = box.grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(73, 58)), QColor(Qt::red));
  EXPECT_NE(QColor(shown.pixel(63, 50)), QColor(Qt::red));
  EXPECT_EQ(QColor(shown.pixel(66, 54)), QColor(Qt::red));

  // The canvas grows to cover a widget sized in screen pixels, never shrinking.
  box.setShownSize(QSize(150, 90));
  EXPECT_EQ(box.size(), QSize(150, 90));
  EXPECT_EQ(box.canvas().width(), 100);
  EXPECT_EQ(box.canvas().height(), 60);
}

// The largest of the sizes up to the chosen one that fits; where not even
// 100 % fits, a screen with Qt's scaling takes the window shrunk to fit (to
// one device pixel per pixel at the least), any other keeps 100 %.
TEST(WindowSize, TheLargestChosenSizeThatFitsIsUsed) {
  const QSize window(932, 595);
  const struct {
    int chosen;
    QSize available;
    double ratio;
    double factor;
  } cases[] = {
      {100, {1920, 1040}, 1, 1.0},   {125, {1920, 1040}, 1, 1.25}, {150, {1920, 1040}, 1, 1.5},
      {200, {1920, 1040}, 1, 1.5},   {200, {2560, 1400}, 1, 2.0},  {200, {1280, 1024}, 1, 1.25},
      {150, {1100, 700}, 1, 1.0},    {200, {932, 595}, 1, 1.0},    {100, {800, 600}, 1, 1.0},
      {100, {960, 510}, 2, 0.85},    {200, {960, 510}, 2, 0.85},   {100, {400, 250}, 2, 0.5},
      {100, {1280, 1000}, 2, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.chosen << " % on " << c.available.width() << "x"
                                      << c.available.height() << " at " << c.ratio);
    EXPECT_DOUBLE_EQ(fittedFactor(c.chosen, window, c.available, c.ratio), c.factor);
  }
}

namespace {

// A window of fixed size with controls at fixed positions, as the programs
// build theirs.
struct Window {
  QWidget window;
  PaintBox* box;
  QPushButton* button;
  RadioGroup* group;
  QWidget* panel;
  QPushButton* inPanel;
  explicit Window(QSize size) {
    window.setFixedSize(size);
    window.setFont(face(kPGothic, 12));
    box = new PaintBox(&window, clWhite);
    box->setGeometry(10, 10, 60, 40);
    box->setBoxSize(60, 40);
    drawPattern(box->canvas());
    button = new QPushButton(QStringLiteral("Start"), &window);
    button->setGeometry(100, 20, 76, 25);
    button->setFont(face(kGothic, 13, true));
    group = new RadioGroup(&window, QStringLiteral("Size"), {"10", "100", "1000", "2000"}, 2);
    group->setFont(face(QStringLiteral("Arial"), 13, true));
    group->place(100, 60, 129, 65);
    panel = new QWidget(&window);
    panel->setGeometry(250, 10, 100, 100);
    inPanel = new QPushButton(QStringLiteral("End"), panel);
    inPanel->setGeometry(5, 6, 76, 25);
  }
};

}  // namespace

class WindowSizeChoice : public ::testing::Test {
 protected:
  void SetUp() override { QSettings().clear(); }
  void TearDown() override { QSettings().clear(); }
};

// 200 % doubles every control's geometry and font, and shows the canvas as
// its 100 % image scaled; back at 100 % every geometry, font and pixel is as
// it was built. The choice is remembered for the next window.
TEST_F(WindowSizeChoice, ScalesTheWholeWindowAndComesBackExactly) {
  const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
  ASSERT_GE(available.width(), 800);
  ASSERT_GE(available.height(), 600);
  Window w(QSize(380, 200));  // 760 x 400 at 200 %: within the offscreen screen
  const QImage before = w.window.grab().toImage();
  const QImage chart = imageOf(w.box->canvas()).convertToFormat(QImage::Format_RGB32);
  QMenu menu;
  WindowSize size(&w.window, &w.window);
  size.addMenuTo(&menu);
  const QFont menuFont = size.menu()->font();
  EXPECT_EQ(size.chosen(), 100);
  EXPECT_EQ(size.factor(), 1.0);
  EXPECT_TRUE(size.sizeAction(100)->isChecked());
  EXPECT_EQ(w.window.grab().toImage(), before);

  size.sizeAction(200)->trigger();
  EXPECT_EQ(size.factor(), 2.0);
  EXPECT_TRUE(size.sizeAction(200)->isChecked());
  EXPECT_EQ(w.window.size(), QSize(760, 400));
  EXPECT_EQ(w.button->geometry(), QRect(200, 40, 152, 50));
  EXPECT_EQ(w.button->font().pixelSize(), 26);
  EXPECT_TRUE(w.button->font().bold());
  EXPECT_EQ(w.group->geometry(), QRect(200, 120, 258, 130));
  EXPECT_EQ(w.group->item(3)->font().pixelSize(), 26);
  // The radio buttons' round marks are doubled too.
  const int mark = QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
  EXPECT_EQ(w.group->item(3)->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr,
                                                   w.group->item(3)),
            2 * mark);
  EXPECT_EQ(w.panel->geometry(), QRect(500, 20, 200, 200));
  EXPECT_EQ(w.inPanel->geometry(), QRect(10, 12, 152, 50));
  EXPECT_EQ(w.inPanel->font().pixelSize(), 24);  // the window's 12 pixels, doubled
  if (menuFont.pixelSize() > 0) EXPECT_EQ(size.menu()->font().pixelSize(), 2 * menuFont.pixelSize());
  else EXPECT_DOUBLE_EQ(size.menu()->font().pointSizeF(), 2 * menuFont.pointSizeF());
  EXPECT_EQ(w.box->geometry(), QRect(20, 20, 120, 80));
  EXPECT_EQ(w.box->grab().toImage().convertToFormat(QImage::Format_RGB32),
            chart.scaled(120, 80, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  EXPECT_EQ(QSettings().value(QStringLiteral("view/size")).toInt(), 200);

  // The next window opens at the remembered size.
  {
    Window next(QSize(380, 200));
    WindowSize nextSize(&next.window, &next.window);
    EXPECT_EQ(nextSize.chosen(), 200);
    EXPECT_EQ(next.window.size(), QSize(760, 400));
  }

  size.sizeAction(100)->trigger();
  EXPECT_EQ(size.factor(), 1.0);
  EXPECT_EQ(w.window.size(), QSize(380, 200));
  EXPECT_EQ(w.button->geometry(), QRect(100, 20, 76, 25));
  EXPECT_EQ(w.button->font(), face(kGothic, 13, true));
  EXPECT_EQ(w.group->geometry(), QRect(100, 60, 129, 65));
  EXPECT_FALSE(size.menu()->testAttribute(Qt::WA_SetFont));
  EXPECT_EQ(w.group->item(3)->style(), QApplication::style());
  EXPECT_EQ(w.window.grab().toImage(), before);
}

// A window too large for the screen at the chosen size takes the largest
// size that fits, and the choice itself stays remembered.
TEST_F(WindowSizeChoice, AWindowTooLargeTakesTheLargestSizeThatFits) {
  const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
  // 150 % fits the screen, 200 % does not.
  const QSize size100(available.width() * 3 / 5, available.height() * 3 / 5);
  Window w(size100);
  WindowSize size(&w.window, &w.window);
  size.choose(200);
  EXPECT_EQ(size.chosen(), 200);
  EXPECT_EQ(size.factor(), 1.5);
  EXPECT_EQ(w.window.width(), qRound(size100.width() * 1.5));
  EXPECT_LE(w.window.width(), available.width());
  EXPECT_LE(w.window.height(), available.height());
  EXPECT_EQ(w.button->geometry(), QRect(150, 30, 114, 38));
  EXPECT_EQ(QSettings().value(QStringLiteral("view/size")).toInt(), 200);
  // Shown at a place that pushes it over the edge, it is moved onto the screen.
  w.window.move(available.width() / 2, available.height() / 2);
  w.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
  QTRY_VERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
      w.window.frameGeometry()));
}
