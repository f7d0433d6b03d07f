#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "tests/common/run_menus.h"
#include "tests/common/run_script.h"
#include "tests/common/wait.h"
#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/desktop/run_control.h"

using namespace toolkit;

// Input that reaches the window while a run pauses waits until the run ends,
// and then takes effect in the order it was made.
TEST(Pacing, InputDuringARunTakesEffectAfterIt) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QPushButton(QStringLiteral("first"), &window);
  auto* second = new QPushButton(QStringLiteral("second"), &window);
  auto* edit = new QLineEdit(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  layout->addWidget(edit);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QStringList clicks;
  QObject::connect(first, &QPushButton::clicked, [&] { clicks << "first"; });
  QObject::connect(second, &QPushButton::clicked, [&] { clicks << "second"; });
  QWindow* handle = window.windowHandle();
  auto clickAt = [handle](QWidget* w) {
    QTest::mouseClick(handle, Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
  };
  {
    RunScope run(&window);
    // The clicks come from the window system while the run's pause handles events.
    QTimer::singleShot(0, [&] {
      clickAt(second);
      clickAt(first);
      clickAt(edit);
      QTest::keyClick(handle, 'a');
      QTest::keyClick(handle, 'b');
    });
    pause(std::chrono::milliseconds(0));
    pause(std::chrono::milliseconds(0));
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_TRUE(edit->text().isEmpty());
  }
  EXPECT_EVENTUALLY(edit->text() == QStringLiteral("ab"));
  EXPECT_EQ(clicks, (QStringList{"second", "first"}));
  // Outside a run, input is handled at once.
  clickAt(second);
  EXPECT_EQ(clicks.size(), 3);
}

// ------------------------------------------------------------- run control

namespace {

// A window with run control and an edit, and a run of many steps of 1 ms.
class RunControlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    edit = new QLineEdit(&window);
    layout->addWidget(edit);
    window.setWindowTitle(QStringLiteral("Runs"));
    controls = new RunControls(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void TearDown() override { setRunSpeed(Speed::Normal); }

  // Runs up to `limit` steps; returns whether the run went to its end.
  bool run(int limit = 1000000) {
    return runStoppable(&window, [&] {
      for (steps = 1; steps <= limit; ++steps) pause(std::chrono::milliseconds(1));
      steps = limit;
    });
  }
  void key(int k, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(window.windowHandle(), static_cast<Qt::Key>(k), mods);
  }

  QWidget window;
  QLineEdit* edit;
  RunControls* controls;
  int steps = 0;
};

}  // namespace

// The shortcuts act during a run while other input waits: Ctrl+P holds the
// run at its step and shows it in the title, Ctrl+Right (which the focused
// edit would take for itself) lets it go on one step at a time, Esc stops
// it where it is. The keys typed meanwhile reach the edit after the run.
TEST_F(RunControlWindow, ShortcutsPauseStepAndStopARunWhileOtherInputWaits) {
  edit->setFocus();
  EXPECT_FALSE(controls->stopAction->isEnabled());
  std::vector<int> seen;
  RunScript script;
  script.then([&] { key(Qt::Key_P, Qt::ControlModifier); })
      .then([&] {
        seen.push_back(steps);
        EXPECT_TRUE(runPaused());
        EXPECT_TRUE(controls->pauseAction->isChecked());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Runs (paused)"));
        key(Qt::Key_X);
        key(Qt::Key_Right, Qt::ControlModifier);
      })
      .then([&] {
        seen.push_back(steps);
        key(Qt::Key_Right, Qt::ControlModifier);
      })
      .then([&] {
        seen.push_back(steps);
        EXPECT_TRUE(runPaused());
        EXPECT_TRUE(edit->text().isEmpty());
        key(Qt::Key_Escape);
      });
  EXPECT_FALSE(run());
  EXPECT_EQ(script.pending(), 0u);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Runs"));
  EXPECT_FALSE(controls->pauseAction->isChecked());
  EXPECT_FALSE(controls->stopAction->isEnabled());
  EXPECT_EVENTUALLY(edit->text() == QStringLiteral("x"));
  // Outside a run the keys are the edit's again: Ctrl+Right moves its cursor.
  edit->setCursorPosition(0);
  QTest::keyClick(edit, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(edit->cursorPosition(), 1);
}

// Resumed, the run goes on to its end; the pause's menu item does the same
// as its key.
TEST_F(RunControlWindow, AResumedRunGoesOnToItsEnd) {
  RunScript script;
  script.then([&] { controls->pauseAction->trigger(); })
      .then([&] {
        EXPECT_EQ(steps, 1);
        controls->pauseAction->trigger();
      });
  EXPECT_TRUE(run(300));
  EXPECT_EQ(steps, 300);
  EXPECT_FALSE(runPaused());
}

// The speed keys move through the six speeds and stop at either end, and the
// title names every speed but the normal one. Nothing of it is kept: the
// next window (as the program at its next start) runs at the normal speed.
TEST_F(RunControlWindow, SpeedKeysMoveThroughTheSpeedsAndTheTitleNamesThem) {
  key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(runSpeed(), Speed::Normal);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Runs"));
  const struct {
    int key;
    Speed expected;
    const char* title;
  } presses[] = {{Qt::Key_Plus, Speed::Double, "Runs (2x)"},
                 {Qt::Key_Plus, Speed::Quadruple, "Runs (4x)"},
                 {Qt::Key_Plus, Speed::NoPauses, "Runs (no pauses)"},
                 {Qt::Key_Plus, Speed::NoPauses, "Runs (no pauses)"},
                 {Qt::Key_Minus, Speed::Quadruple, "Runs (4x)"},
                 {Qt::Key_Minus, Speed::Double, "Runs (2x)"},
                 {Qt::Key_Minus, Speed::Normal, "Runs"},
                 {Qt::Key_Minus, Speed::Half, "Runs (1/2x)"},
                 {Qt::Key_Minus, Speed::Quarter, "Runs (1/4x)"},
                 {Qt::Key_Minus, Speed::Quarter, "Runs (1/4x)"},
                 {Qt::Key_Equal, Speed::Half, "Runs (1/2x)"}};
  for (const auto& p : presses) {
    key(p.key, Qt::ControlModifier);
    EXPECT_EQ(runSpeed(), p.expected) << RunControls::speedName(p.expected).toStdString();
    const auto i = static_cast<std::size_t>(std::find(AllSpeeds.begin(), AllSpeeds.end(), p.expected) -
                                            AllSpeeds.begin());
    EXPECT_TRUE(controls->speedActions[i]->isChecked());
    EXPECT_EQ(controls->fasterAction->isEnabled(), p.expected != Speed::NoPauses);
    EXPECT_EQ(controls->slowerAction->isEnabled(), p.expected != Speed::Quarter);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(p.title));
  }
  // A title the window sets meanwhile is its own from then on.
  window.setWindowTitle(QStringLiteral("Other runs"));
  controls->speedActions[3]->trigger();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Other runs (2x)"));
  window.setWindowTitle(QStringLiteral("Runs"));
  // A speed changed during a run acts at once; paused, the title says both.
  QStringList titles;
  RunScript script;
  script.then([&] { key(Qt::Key_Minus, Qt::ControlModifier); })
      .then([&] {
        EXPECT_EQ(runSpeed(), Speed::Normal);
        titles << window.windowTitle();
        key(Qt::Key_Minus, Qt::ControlModifier);
        key(Qt::Key_P, Qt::ControlModifier);
      })
      .then([&] {
        titles << window.windowTitle();
        key(Qt::Key_0, Qt::ControlModifier);
      })
      .then([&] {
        titles << window.windowTitle();
        key(Qt::Key_Plus, Qt::ControlModifier);
        key(Qt::Key_Plus, Qt::ControlModifier);
        key(Qt::Key_Plus, Qt::ControlModifier);
      })
      .then([&] {
        titles << window.windowTitle();
        stopRun();
      });
  EXPECT_FALSE(run());
  EXPECT_EQ(titles, (QStringList{"Runs", "Runs (1/2x, paused)", "Runs (paused)",
                                 "Runs (no pauses, paused)"}));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Runs (no pauses)"));
  // The next window starts at the normal speed, and so does every window
  // that shares the speed with it.
  QWidget next;
  next.setWindowTitle(QStringLiteral("Next"));
  RunControls nextControls(&next);
  EXPECT_EQ(runSpeed(), Speed::Normal);
  EXPECT_TRUE(nextControls.speedActions[2]->isChecked());
  EXPECT_TRUE(controls->speedActions[2]->isChecked());
  EXPECT_EQ(next.windowTitle(), QStringLiteral("Next"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Runs"));
  EXPECT_TRUE(QSettings().allKeys().filter(QStringLiteral("speed")).isEmpty())
      << QSettings().allKeys().join(u' ').toStdString();
}

// The context menu of a window without a menu bar opens for the right button
// on the window or on a control without a menu of its own, and for Shift+F10;
// an edit keeps its own menu.
TEST_F(RunControlWindow, WindowMenuOpensWhereNoControlHasAMenuOfItsOwn) {
  auto* button = new QPushButton(QStringLiteral("button"), &window);
  window.layout()->addWidget(button);
  button->show();
  WindowMenu menu(&window);
  controls->addTo(menu.menu());
  QStringList texts;
  for (QAction* a : menu.menu()->actions()) texts << a->text();
  EXPECT_EQ(texts, (QStringList{"&Pause", "S&tep", "&Stop", "", "&Faster", "S&lower", "Spee&d"}));
  auto rightClick = [](QWidget* w) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, w->rect().center(), w->mapToGlobal(w->rect().center()));
    QCoreApplication::sendEvent(w, &e);
  };
  key(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(menu.menu()->isVisible());
  menu.menu()->hide();
  rightClick(button);
  EXPECT_TRUE(menu.menu()->isVisible());
  menu.menu()->hide();
  rightClick(edit);
  EXPECT_FALSE(menu.menu()->isVisible());
  QWidget* editMenu = QApplication::activePopupWidget();
  EXPECT_NE(editMenu, nullptr);
  if (editMenu) editMenu->close();
  menu.menu()->hide();
}

// ------------------------------------------------- run control by mouse

using run_menus::clickItem;
using run_menus::clickOn;

// During a run the menu bar's menus open by mouse. The Run menu's Pause,
// Step and Stop act at once; every other item is disabled while the run
// lasts (a menu that enables an item as it opens gets it back only after the
// run) and is as its owner left it after the run. The input around them
// still waits for the run's end.
TEST_F(RunControlWindow, MenuBarMenusOpenByMouseDuringARunWithOnlyRunControlEnabled) {
  QMainWindow main;
  main.setWindowTitle(QStringLiteral("Menus"));
  auto* button = new QPushButton(QStringLiteral("button"));
  main.setCentralWidget(button);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  QMenu* file = main.menuBar()->addMenu(QStringLiteral("&File"));
  QAction* open = file->addAction(QStringLiteral("&Open"));
  QAction* never = file->addAction(QStringLiteral("&Never"));
  never->setEnabled(false);
  RunControls mainControls(&main);
  QMenu* runMenu = main.menuBar()->addMenu(QStringLiteral("&Run"));
  mainControls.addTo(runMenu);
  QAction* repeat = runMenu->addAction(QStringLiteral("&Repeat"));
  QMenu* more = runMenu->addMenu(QStringLiteral("&More"));
  more->addAction(QStringLiteral("&Other"));
  int repeats = 0;
  QObject::connect(repeat, &QAction::triggered, [&] { ++repeats; });
  // Brought up to date as the menu opens, as the export's items are.
  QObject::connect(runMenu, &QMenu::aboutToShow, [&] { repeat->setEnabled(true); });
  openDuringRuns(&main, main.menuBar());
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  QMenuBar* bar = main.menuBar();
  auto clickTitle = [&](QMenu* menu) {
    clickOn(bar, bar->actionGeometry(menu->menuAction()).center());
  };

  std::vector<int> seen;
  struct Shown {
    bool fileOpen, open, never, repeat, more, pause, step, stop, faster, speed;
  };
  std::vector<Shown> shown;
  auto look = [&] {
    shown.push_back({file->isVisible(), open->isEnabled(), never->isEnabled(), repeat->isEnabled(),
                     more->menuAction()->isEnabled(), mainControls.pauseAction->isEnabled(),
                     mainControls.stepAction->isEnabled(), mainControls.stopAction->isEnabled(),
                     mainControls.fasterAction->isEnabled(),
                     mainControls.speedMenu->menuAction()->isEnabled()});
  };
  RunScript script;
  script.then([&] { clickOn(button, button->rect().center()); })
      .then([&] { clickTitle(file); })
      .then([&] {
        look();
        // Esc closes the open menu; the run goes on.
        QTest::keyClick(main.windowHandle(), Qt::Key_Escape);
      })
      .then([&] {
        EXPECT_FALSE(file->isVisible());
        clickTitle(runMenu);
      })
      .then([&] {
        EXPECT_TRUE(runMenu->isVisible());
        look();
        clickItem(runMenu, mainControls.pauseAction);
      })
      .then([&] {
        seen.push_back(steps);
        EXPECT_TRUE(runPaused());
        EXPECT_FALSE(runMenu->isVisible());
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Menus (paused)"));
        clickTitle(runMenu);
      })
      .then([&] { clickItem(runMenu, mainControls.stepAction); })
      .then([&] {
        seen.push_back(steps);
        EXPECT_TRUE(runPaused());
        clickTitle(runMenu);
      })
      .then([&] { clickItem(runMenu, mainControls.fasterAction); })
      .then([&] {
        EXPECT_EQ(runSpeed(), Speed::Double);
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Menus (2x, paused)"));
        clickTitle(runMenu);
      })
      .then([&] {
        // A disabled item does nothing; the menu stays open.
        clickItem(runMenu, repeat);
      })
      .then([&] {
        EXPECT_TRUE(runMenu->isVisible());
        clickItem(runMenu, mainControls.stopAction);
      });
  // A run long enough for the whole script on any machine (it ends by Stop):
  // its steps take no time here, so a count of them would end it sooner on a
  // faster machine.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  EXPECT_FALSE(runStoppable(&main, [&] {
    for (steps = 1; std::chrono::steady_clock::now() < giveUp; ++steps)
      pause(std::chrono::milliseconds(1));
  }));
  EXPECT_EQ(script.pending(), 0u);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], seen[0] + 1);
  EXPECT_EQ(steps, seen[1]);
  ASSERT_EQ(shown.size(), 2u);
  for (const Shown& s : shown) {
    EXPECT_FALSE(s.open || s.never || s.repeat || s.more);
    EXPECT_TRUE(s.pause && s.step && s.stop && s.faster && s.speed);
  }
  EXPECT_TRUE(shown[0].fileOpen);
  EXPECT_EQ(repeats, 0);
  EXPECT_FALSE(runMenu->isVisible());
  // After the run: the items as their owners left them, and the click on the
  // button made during the run.
  EXPECT_TRUE(open->isEnabled());
  EXPECT_FALSE(never->isEnabled());
  EXPECT_TRUE(repeat->isEnabled());
  EXPECT_TRUE(more->menuAction()->isEnabled());
  EXPECT_FALSE(mainControls.stopAction->isEnabled());
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Menus (2x)"));
  EXPECT_EVENTUALLY(clicks == 1);
  // Outside a run the menus act as always.
  clickTitle(runMenu);
  clickItem(runMenu, repeat);
  EXPECT_EQ(repeats, 1);
}

// During a run the right button anywhere on a window with a context menu
// opens that menu, even on a control with a menu of its own; its Pause,
// Step and Stop act at once and its other items are disabled. A click
// outside the open menu closes it and reaches nothing else.
TEST_F(RunControlWindow, TheContextMenuOpensByMouseDuringARunWithOnlyRunControlEnabled) {
  auto* button = new QPushButton(QStringLiteral("button"), &window);
  window.layout()->addWidget(button);
  button->show();
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  WindowMenu windowMenu(&window);
  QMenu* menu = windowMenu.menu();
  controls->addTo(menu);
  QAction* other = menu->addAction(QStringLiteral("&Other"));
  edit->setFocus();
  std::vector<int> seen;
  std::vector<bool> otherEnabled;
  RunScript script;
  script.then([&] { clickOn(edit, edit->rect().center(), Qt::RightButton); })
      .then([&] {
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        otherEnabled.push_back(other->isEnabled());
        clickItem(menu, controls->pauseAction);
      })
      .then([&] {
        seen.push_back(steps);
        EXPECT_TRUE(runPaused());
        EXPECT_FALSE(menu->isVisible());
        clickOn(button, button->rect().center(), Qt::RightButton);
      })
      .then([&] {
        // Closed by a click beside it, on the button, which takes no click.
        EXPECT_TRUE(menu->isVisible());
        clickOn(button, button->rect().center());
      })
      .then([&] {
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(runPaused());
        clickOn(&window, QPoint(2, 2), Qt::RightButton);
      })
      .then([&] { clickItem(menu, controls->stepAction); })
      .then([&] {
        seen.push_back(steps);
        // The Menu key opens it too.
        key(Qt::Key_Menu);
      })
      .then([&] {
        otherEnabled.push_back(other->isEnabled());
        clickItem(menu, controls->stopAction);
      });
  EXPECT_FALSE(run());
  EXPECT_EQ(script.pending(), 0u);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], seen[0] + 1);
  EXPECT_EQ(steps, seen[1]);
  EXPECT_EQ(otherEnabled, (std::vector<bool>{false, false}));
  EXPECT_TRUE(other->isEnabled());
  EXPECT_FALSE(menu->isVisible());
  QTest::qWait(50);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(edit->text().isEmpty());
}

// Closing the window of a paused run ends the program: the pause gives way.
TEST(RunControlDeathTest, ClosingThePausedRunsWindowEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QWidget window;
        window.show();
        bool pausedAtClose = false;
        RunScript script;
        script.then([] { setRunPaused(true); }).then([&] {
          pausedAtClose = runPaused();
          window.close();
        });
        try {
          RunScope scope(&window);
          for (int i = 0; i < 1000000; ++i) pause(std::chrono::milliseconds(1));
        } catch (const ProgramClosing&) {
          std::fprintf(stderr, "closed while paused %d\n", int(pausedAtClose));
          std::exit(0);
        }
        std::exit(1);
      },
      ::testing::ExitedWithCode(0), "closed while paused 1");
}
