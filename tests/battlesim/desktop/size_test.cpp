// The window's Size and its buttons' text at any font: whole texts under a
// doubled font (and at 192 dpi, ctest battlesim_size_192dpi), the whole
// window doubled at 200 % (ctest battlesim_size, a large screen) and fitted
// on a screen scaled by Qt (ctest battlesim_size_scaled).
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "battlesim/desktop/main_window.h"
#include "tests/common/dialog_driver.h"
#include "tests/common/text_whole.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/qt_canvas.h"
#include "toolkit/desktop/run_control.h"
#include "toolkit/desktop/window_size.h"

using namespace battlesim;
using namespace toolkit;
using testing_support::doubleFonts;
using testing_support::textsCut;

namespace {

QString screenName() { return QGuiApplication::primaryScreen()->name(); }

class BattlesimSize : public ::testing::Test {
 protected:
  void SetUp() override { QSettings().clear(); }
  void TearDown() override {
    form.reset();
    QSettings().clear();
  }
  void open() {
    form = std::make_unique<MainWindow>(nullptr, QStringLiteral(BUILT_SOUND_FILE));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->setRunSeeds(RunSeeds(77));
    form->parameters().initialStrength = {{12, 9}};
    form->parameters().slowDown = false;
  }
  QAction* sizeItem(int percent) {
    auto* menu = form->windowMenu->menu()->findChild<QMenu*>(QStringLiteral("sizeMenu"));
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
      if (a->data().toInt() == percent) return a;
    return nullptr;
  }

  std::unique_ptr<MainWindow> form;
  DialogDriver driver;
};

}  // namespace

TEST_F(BattlesimSize, EveryButtonTextIsWholeAtAnyFontSize) {
  open();
  EXPECT_EQ(textsCut(form.get()), QStringList());
  doubleFonts(form.get());
  EXPECT_EQ(textsCut(form.get()), QStringList());
}

// 200 % doubles the buttons and their fonts and shows the board's pixels
// doubled, during a battle too; 100 % brings every pixel back.
TEST_F(BattlesimSize, At200PercentTheWholeWindowIsDoubled) {
  if (screenName() != QStringLiteral("large")) GTEST_SKIP() << "run by ctest battlesim_size";
  open();
  ASSERT_NE(sizeItem(200), nullptr);
  sizeItem(200)->trigger();
  EXPECT_EQ(form->windowSize->factor(), 2.0);
  EXPECT_EQ(form->startButton->geometry(), QRect(1712, 1058, 178, 66));
  EXPECT_EQ(form->startButton->font().pixelSize(), 38);
  EXPECT_EQ(form->board->geometry(), form->rect());
  driver.then(DialogDriver::pressKey(Qt::Key_Return));
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EQ(driver.pending(), 0u);
  const QSize shown = form->board->size();
  const QImage board =
      imageOf(form->board->canvas()).copy(0, 0, shown.width() / 2, shown.height() / 2);
  EXPECT_EQ(form->board->grab().toImage().convertToFormat(QImage::Format_RGB32),
            board.convertToFormat(QImage::Format_RGB32)
                .scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  EXPECT_EQ(textsCut(form.get()), QStringList());

  sizeItem(100)->trigger();
  EXPECT_EQ(form->startButton->geometry(), QRect(856, 529, 89, 33));
  EXPECT_EQ(form->board->grab().toImage().convertToFormat(QImage::Format_RGB32),
            imageOf(form->board->canvas()).copy(QRect(QPoint(0, 0), form->board->size()))
                .convertToFormat(QImage::Format_RGB32));
}

// On 960 x 540 device-independent pixels the board's buttons and chart are
// shrunk onto the screen.
TEST_F(BattlesimSize, OnAScreenScaledByQtTheButtonsStayOnTheScreen) {
  if (screenName() != QStringLiteral("fullhd")) GTEST_SKIP() << "run by ctest battlesim_size_scaled";
  open();
  EXPECT_LT(form->windowSize->factor(), 1.0);
  for (QPushButton* b : {form->startButton, form->endButton, form->changeButton})
    EXPECT_TRUE(form->rect().contains(b->geometry())) << b->text().toStdString();
}
