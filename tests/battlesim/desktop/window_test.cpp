#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "battlesim/desktop/main_window.h"
#include "tests/common/dialog_driver.h"
#include "tests/common/run_menus.h"
#include "tests/common/run_script.h"
#include "tests/common/wait.h"
#include "tests/battlesim/desktop/fixtures.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/run_control.h"

using namespace battlesim;
using namespace battlesim::testing;
using namespace toolkit;

namespace {

const QString soundFile = QStringLiteral(BUILT_SOUND_FILE);

class BattlesimWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_TRUE(screen.width() >= 1000 && screen.height() >= 760)
        << "the board needs a larger screen: run through ctest, which sets "
           "QT_QPA_PLATFORM=offscreen:configfile=tests/battlesim/screen.json";
    form = std::make_unique<MainWindow>(nullptr, soundFile);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  const Canvas& canvas() const { return form->board->canvas(); }

  // The Yes/No question answered by clicking No; where it stood is kept.
  DialogDriver::Answer clickNo() {
    return [this](QWidget* dialog) {
      questionAt = dialog->pos();
      auto* box = qobject_cast<QMessageBox*>(dialog);
      ASSERT_NE(box, nullptr);
      QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    };
  }
  DialogDriver::Answer enterForYes() {
    return [this](QWidget* dialog) {
      questionAt = dialog->pos();
      QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
    };
  }

  // The number n for which the window shows `prefix` + n at `at`, or -1. The
  // longer numbers are tried first, since "9" matches the start of "90".
  int numberShown(QPoint at, const QString& prefix, TColor color, int upTo) const {
    for (int n = upTo; n >= 0; --n)
      if (showsText(imageOf(canvas()), at, prefix + QString::number(n), 12, color)) return n;
    return -1;
  }

  // Soldiers of a side whose figure (its head) still stands on the field.
  int standing(int side, int strength) const {
    int count = 0;
    for (int n = 1; n <= strength; ++n) {
      const QPoint p = toQPoint(slotPosition(side, n));
      const QPoint head = p + QPoint(side == Left ? -2 : 0, -8);
      if (canvas().pixel(head.x(), head.y()) == (side == Left ? clNavy : clMaroon)) ++count;
    }
    return count;
  }

  std::unique_ptr<MainWindow> form;
  DialogDriver driver;
  QPoint questionAt;
};

}  // namespace

TEST_F(BattlesimWindow, OpensMaximisedNavyWithItsButtonsAndTheDefaults) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Main Screen"));
  EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(form->palette().color(QPalette::Window), toQColor(clNavy));
  EXPECT_EQ(form->font().family(), QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(form->font().pixelSize(), 13);
  struct Case { QPushButton* button; QRect at; QString caption; };
  for (const Case& c : {Case{form->startButton, {856, 529, 89, 33}, "Start"},
                        Case{form->endButton, {856, 610, 89, 32}, "End(&C&ｼ)"},
                        Case{form->changeButton, {856, 571, 89, 32}, "Change"}}) {
    EXPECT_EQ(c.button->geometry(), c.at) << c.caption.toStdString();
    EXPECT_EQ(c.button->text(), c.caption);
    EXPECT_EQ(c.button->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(c.button->font().pixelSize(), 19);
  }
  EXPECT_FALSE(form->endButton->icon().isNull());
  EXPECT_EQ(form->endButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
  EXPECT_EQ(QApplication::focusWidget(), form->startButton);
  EXPECT_EQ(form->startButton->nextInFocusChain(), form->endButton);
  EXPECT_EQ(form->endButton->nextInFocusChain(), form->changeButton);
  EXPECT_EQ(form->parameters(), RunParameters());
  EXPECT_TRUE(form->parameters().slowDown);
  EXPECT_EQ(canvas().pixel(300, 300), clNavy);  // nothing drawn before the first Start
  EXPECT_TRUE(driver.seen().isEmpty());         // the sound file was accepted
}

TEST_F(BattlesimWindow, MissingSoundFileIsReportedAndTheWindowOpensWithTheDefaults) {
  form.reset();
  DialogDriver errors;
  errors.then(DialogDriver::pressKey(Qt::Key_Return));
  MainWindow missing(nullptr, QStringLiteral("/nonexistent/media/bang1.WAV"));
  EXPECT_EQ(errors.seen(), QStringList{soundTexts::fileNotFound()});
  EXPECT_EQ(missing.parameters(), RunParameters());
  missing.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&missing));
  EXPECT_TRUE(missing.isVisible());
}

TEST_F(BattlesimWindow, ChangeIsAnsweredThroughItsInputBoxes) {
  driver.then(DialogDriver::type("0"))                           // refused: asked again
      .then(DialogDriver::type("000000000100"))                  // read as 1
      .then(DialogDriver::pressKey(Qt::Key_Escape))              // cancelled: 50
      .then(DialogDriver::type("1"))
      .then(DialogDriver::type("0.25"))
      .then(DialogDriver::type("yes"))                           // refused
      .then(DialogDriver::closeBox())                            // closed: "n"
      .then(DialogDriver::pressKey(Qt::Key_Return));             // "y": done
  QTest::mouseClick(form->changeButton, Qt::LeftButton);
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  EXPECT_EQ(driver.seen(),
            (QStringList{"N of Left[1-100]:", "N of Left[1-100]:", "N of Right[1-100]:",
                         "P(hit) of Left:", "P(hit) of Right:", "Slow down[y/n]:",
                         "Slow down[y/n]:", "Above Definitions Correct ? [y/n]: "}));
  RunParameters expected;
  expected.initialStrength = {{1, 50}};
  expected.hitProbability = {{1, 0.25}};
  expected.slowDown = false;
  EXPECT_EQ(form->parameters(), expected);

  // A strength that is not a number ends the sequence with the conversion
  // error; what the earlier steps stored stays.
  driver.then(DialogDriver::type("30")).then(DialogDriver::type("x1")).then(DialogDriver::pressKey(Qt::Key_Return));
  QTest::mouseClick(form->changeButton, Qt::LeftButton);
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  EXPECT_EQ(driver.seen().last(), QStringLiteral("'x1' は整数ではありません"));
  expected.initialStrength = {{30, 50}};
  EXPECT_EQ(form->parameters(), expected);
  EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(BattlesimWindow, StartAnsweredNoLeavesTheFreshBoard) {
  form->parameters().initialStrength = {{30, 40}};
  driver.then(clickNo());
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EQ(driver.seen(), QStringList{"Start this Run?"});
  EXPECT_EQ(questionAt, QPoint(650, 400));
  EXPECT_EQ(standing(Left, 100), 30);
  EXPECT_EQ(standing(Right, 100), 40);
  EXPECT_EQ(canvas().pixel(300, 600), clWhite);  // a blank chart
  EXPECT_TRUE(showsText(imageOf(canvas()), {720, 140}, QStringLiteral("30"), 12, clWhite));
  // No final strengths and no final round.
  for (int y = 160; y < 300; ++y)
    for (int x = 680; x < 920; ++x)
      if (y >= 200 && y < 220) continue;  // the slow-down readout
      else ASSERT_EQ(canvas().pixel(x, y), clNavy) << x << "," << y;
}

TEST_F(BattlesimWindow, StartAnsweredYesByEnterFightsToTheFinalRound) {
  driver.then(enterForYes());
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EQ(driver.seen(), QStringList{"Start this Run?"});
  EXPECT_EQ(questionAt, QPoint(650, 400));
  const int left = numberShown({720, 160}, QString(), clWhite, 100);
  const int right = numberShown({820, 160}, QString(), clWhite, 50);
  ASSERT_GE(left, 0);
  ASSERT_GE(right, 0);
  EXPECT_TRUE((left == 0) != (right == 0)) << left << " " << right;
  // The figures left on the field are the final strengths.
  EXPECT_EQ(standing(Left, 100), left);
  EXPECT_EQ(standing(Right, 50), right);
  const int finalRound = numberShown({680, 280}, QStringLiteral("Final Round:"), clYellow, 400);
  EXPECT_GE(finalRound, 1);
  // The chart: the Left line starts at 100 soldiers, the Right one at 50,
  // both over the vertical axis.
  EXPECT_EQ(canvas().pixel(50, 480), clNavy);
  EXPECT_EQ(canvas().pixel(50, 580), clMaroon);

  // The board survives a repaint of the window.
  const QImage board = imageOf(canvas());
  form->repaint();
  QTest::qWait(10);
  EXPECT_EQ(imageOf(canvas()), board);
  const QImage shown = form->grab().toImage();
  EXPECT_EQ(shown.pixel(21, 21), toQColor(clGreen).rgb());
  EXPECT_EQ(shown.pixel(31, 456), toQColor(clWhite).rgb());

  // Un-maximised and maximised again, the window shows the whole battle:
  // chart, numbers and final round lay outside the smaller window.
  const QSize maximised = form->size();
  form->showNormal();
  EXPECT_EVENTUALLY(form->width() < 700);
  form->showMaximized();
  EXPECT_EVENTUALLY(form->size() == maximised);
  const QRect seen(QPoint(0, 0), maximised);
  EXPECT_EQ(imageOf(canvas()).copy(seen), board.copy(seen));
  EXPECT_EQ(numberShown({680, 280}, QStringLiteral("Final Round:"), clYellow, 400), finalRound);
  EXPECT_EQ(form->grab().toImage().pixel(31, 456), toQColor(clWhite).rgb());
  EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(BattlesimWindow, EnterPressesTheFocusedButton) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Start: the question comes (answered No).
  driver.then(clickNo());
  form->startButton->setFocus();
  QTest::keyClick(form->startButton, Qt::Key_Return);
  EXPECT_EQ(driver.seen(), QStringList{"Start this Run?"});
  // Change: its first question comes (each answered by its default).
  for (int i = 0; i < 6; ++i) driver.then(DialogDriver::pressKey(Qt::Key_Escape));
  form->changeButton->setFocus();
  QTest::keyClick(form->changeButton, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  EXPECT_EQ(driver.seen().size(), 7);
  EXPECT_TRUE(form->isVisible());
  // End closes; the ring marks the focused button.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->endButton->setFocus();
  EXPECT_TRUE(form->endButton->isDefault());
  EXPECT_FALSE(form->startButton->isDefault());
  EXPECT_FALSE(form->changeButton->isDefault());
  QTest::keyClick(form->endButton, Qt::Key_Return);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(driver.unexpected().isEmpty());
}

// A battle where hardly anyone can fall (1 against 1 at P(hit) 0 and
// 0.00000001, no slow-down: a hundred million shots) still lets the event
// loop in as it goes: the title shows it paused, and Esc stops it where it
// is, with no final texts. The window's context menu holds the run control.
TEST_F(BattlesimWindow, EscStopsABattleWithoutPausesWhereItIs) {
  RunParameters& p = form->parameters();
  p.initialStrength = {1, 1};
  p.hitProbability = {0, 0.00000001};
  p.slowDown = false;
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  driver.then(enterForYes());
  QString pausedTitle;
  RunScript script;
  // The window has the keyboard again once the question has gone.
  script.then([&] { form->activateWindow(); })
      .then([&] { QTest::keyClick(form->windowHandle(), Qt::Key_P, Qt::ControlModifier); })
      .then([&] {
        pausedTitle = form->windowTitle();
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
      });
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EQ(script.pending(), 0u);
  EXPECT_EQ(pausedTitle, QStringLiteral("Main Screen (paused)"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Main Screen"));
  EXPECT_EQ(canvas().pixel(21, 21), clGreen);  // the board was drawn
  EXPECT_EQ(standing(Left, 1), 1);
  EXPECT_EQ(standing(Right, 1), 1);
  // No "Final Round:" and no final strengths.
  for (int y = 160; y < 300; ++y)
    for (int x = 680; x < 900; ++x) {
      if (y >= 200 && y < 220) continue;  // the slow-down readout
      ASSERT_NE(canvas().pixel(x, y), clYellow) << x << "," << y;
      if (y < 175) ASSERT_NE(canvas().pixel(x, y), clWhite) << x << "," << y;
    }

  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(300, 300), form->mapToGlobal(QPoint(300, 300)));
  QCoreApplication::sendEvent(form->board, &request);
  ASSERT_TRUE(form->windowMenu->menu()->isVisible());
  QStringList items;
  for (QAction* a : form->windowMenu->menu()->actions()) items << a->text();
  EXPECT_EQ(items.mid(0, 7),
            (QStringList{"&Pause", "S&tep", "&Stop", "", "&Faster", "S&lower", "Spee&d"}));
  form->windowMenu->menu()->hide();
}

TEST_F(BattlesimWindow, BothProbabilitiesZeroAreRefusedAtStart) {
  // Right 0 first; then Left 0 is stored and the Right answer is no number.
  driver.then(DialogDriver::type("100")).then(DialogDriver::type("50"))
      .then(DialogDriver::type("0.5")).then(DialogDriver::type("0"))
      .then(DialogDriver::type("n")).then(DialogDriver::type("y"));
  QTest::mouseClick(form->changeButton, Qt::LeftButton);
  driver.then(DialogDriver::type("100")).then(DialogDriver::type("50"))
      .then(DialogDriver::type("0")).then(DialogDriver::type("none"))
      .then(DialogDriver::pressKey(Qt::Key_Return));
  QTest::mouseClick(form->changeButton, Qt::LeftButton);
  ASSERT_TRUE(form->parameters().neitherSideCanHit());
  driver.then(DialogDriver::pressKey(Qt::Key_Return));
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EVENTUALLY(driver.pending() == 0u);
  EXPECT_EQ(driver.seen().last(), NeitherSideCanHitText);
  EXPECT_EQ(canvas().pixel(300, 300), clNavy);  // no board, no question
  EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(BattlesimWindow, EndAndAltCCloseTheWindow) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
  EXPECT_EVENTUALLY(!form->isVisible());  // the access key presses the button visibly first
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QTest::mouseClick(form->endButton, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
}

// Closing the window during a battle ends the program, and the program's end
// cannot be undone within one process: ctest runs this in a process of its own.
TEST(BattlesimProgramEnd, ClosingTheWindowDuringABattleEndsTheProgram) {
  if (!qEnvironmentVariableIsSet("BATTLESIM_PROGRAM_END"))
    GTEST_SKIP() << "runs alone as the ctest battlesim_program_end";
  setPauseScale(1);  // real 20 and 50 ms pauses: the battle lasts for seconds
  MainWindow form(nullptr, soundFile);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(form.parameters().slowDown);
  DialogDriver driver;
  driver.then([&form](QWidget* box) {
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    QTimer::singleShot(300, &form, [&form] { form.close(); });
  });
  QTimer::singleShot(0, &form, [&form] { QTest::mouseClick(form.startButton, Qt::LeftButton); });
  QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_FALSE(form.isVisible());
  // The battle stopped where it was: no final round was drawn.
  const Canvas& c = form.board->canvas();
  EXPECT_EQ(c.pixel(21, 21), clGreen);  // the board was there
  for (int y = 280; y < 300; ++y)
    for (int x = 680; x < 800; ++x) ASSERT_NE(c.pixel(x, y), clYellow) << x << "," << y;
}

// ------------------------------------------------------ run control by mouse

// During a battle and while it is paused, the right button on the board opens
// the context menu: Pause, Step, Slower and Stop act at once (a step goes on
// by one shot, the title names the speed beside the pause) and every other
// item is disabled until the battle has ended. A new window starts at the
// normal speed.
TEST_F(BattlesimWindow, TheContextMenuActsByMouseDuringABattleAndWhilePaused) {
  using namespace run_menus;
  RunParameters& p = form->parameters();
  p.initialStrength = {1, 1};
  p.hitProbability = {0, 0.00000001};
  p.slowDown = true;  // every shot a pause of its own
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QMenu* menu = form->windowMenu->menu();
  RunControls* rc = form->runControls;
  const QStringList enabledBefore = enabledItemsBesidesRunControl(menu);
  ASSERT_TRUE(enabledBefore.contains(QStringLiteral("Setti&ngs...")));
  driver.then(enterForYes());
  std::vector<double> paces;
  QStringList titles, enabledDuring;
  RunScript script;
  script.then([&] { chooseFromContextMenu(form->board, menu, rc->pauseAction); })
      .then([&] {
        EXPECT_TRUE(runPaused());
        paces.push_back(runPace().count());
        titles << form->windowTitle();
        enabledDuring << enabledItemsBesidesRunControl(menu);
        chooseFromContextMenu(form->board, menu, rc->stepAction);
      })
      .then([&] {
        paces.push_back(runPace().count());
        chooseFromContextMenu(form->board, menu, rc->slowerAction);
      })
      .then([&] {
        paces.push_back(runPace().count());
        titles << form->windowTitle();
        enabledDuring << enabledItemsBesidesRunControl(menu);
        chooseFromContextMenu(form->startButton, menu, rc->stopAction);
      });
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_EQ(script.pending(), 0u);
  ASSERT_EQ(paces.size(), 3u);
  // One step: a shot's pause (20 ms at the normal pace, 50 ms for a hit).
  EXPECT_GT(paces[1], paces[0]);
  EXPECT_LE(paces[1] - paces[0], 0.050 + 1e-9);
  EXPECT_EQ(paces[2], paces[1]);
  EXPECT_EQ(titles, (QStringList{"Main Screen (paused)", "Main Screen (1/2x, paused)"}));
  EXPECT_TRUE(enabledDuring.isEmpty()) << enabledDuring.join(u' ').toStdString();
  EXPECT_FALSE(runInProgress());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Main Screen (1/2x)"));
  EXPECT_EQ(enabledItemsBesidesRunControl(menu), enabledBefore);
  EXPECT_FALSE(rc->stopAction->isEnabled());

  form = std::make_unique<MainWindow>(nullptr, soundFile);
  EXPECT_EQ(runSpeed(), Speed::Normal);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Main Screen"));
}
