#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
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

#include "common/run_script.h"
#include "common/wait.h"
#include "toolkit/errors.h"
#include "toolkit/pacing.h"
#include "toolkit/run_control.h"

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

// ------------------------------------------------------------- the run clock

namespace {
using Clock = RunClock::Clock;
using std::chrono::milliseconds;

struct ClockCase {
  const char* what;
  std::function<void(RunClock&, Clock::time_point t0)> act;
  milliseconds due;  // after t0
};
}  // namespace

// Step k is due at the start plus the pauses before it, times the wall time
// per unit of pace; a late step does not push later ones back, a stall is
// made up for by at most 100 ms, a new speed applies to what is left of the
// present wait, and a held run goes on from where it was let go.
TEST(RunClock, StepsAreDueAtTheirPaceFromTheStart) {
  const Clock::time_point t0 = Clock::now();
  const ClockCase cases[] = {
      {"three steps at speed 1",
       [](RunClock& c, Clock::time_point t) {
         for (int i = 0; i < 3; ++i) c.addStep(t, milliseconds(2));
       },
       milliseconds(6)},
      {"the first step starts the clock",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t + milliseconds(50), milliseconds(2));
         c.addStep(t + milliseconds(51), milliseconds(2));
       },
       milliseconds(54)},
      {"four times the speed",
       [](RunClock& c, Clock::time_point t) {
         c.setRate(t, 0.25);
         for (int i = 0; i < 4; ++i) c.addStep(t, milliseconds(20));
       },
       milliseconds(20)},
      {"no pauses",
       [](RunClock& c, Clock::time_point t) {
         c.setRate(t, 0);
         for (int i = 0; i < 4; ++i) c.addStep(t + milliseconds(i), milliseconds(20));
       },
       milliseconds(0)},
      {"a late step shortens the next wait",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(2));
         c.stepEnded(t + milliseconds(5));
         c.addStep(t + milliseconds(5), milliseconds(2));
         c.addStep(t + milliseconds(5), milliseconds(2));
       },
       milliseconds(6)},
      {"a stall is made up for by 100 ms at most",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(2));
         c.stepEnded(t + milliseconds(302));
         c.addStep(t + milliseconds(302), milliseconds(2));
       },
       milliseconds(204)},
      {"twice the speed halfway through a wait",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(100));
         c.setRate(t + milliseconds(40), 0.5);
       },
       milliseconds(70)},
      {"twice the speed, then the next step",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(100));
         c.setRate(t + milliseconds(40), 0.5);
         c.addStep(t + milliseconds(70), milliseconds(100));
       },
       milliseconds(120)},
      {"no pauses and back to speed 1",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(100));
         c.setRate(t + milliseconds(10), 0);
         c.setRate(t + milliseconds(30), 1);
         c.addStep(t + milliseconds(30), milliseconds(10));
       },
       milliseconds(40)},
      {"held and let go",
       [](RunClock& c, Clock::time_point t) {
         c.addStep(t, milliseconds(100));
         c.restart(t + milliseconds(500));
         c.addStep(t + milliseconds(500), milliseconds(10));
       },
       milliseconds(510)},
  };
  for (const ClockCase& c : cases) {
    RunClock clock;
    c.act(clock, t0);
    EXPECT_EQ(std::chrono::round<milliseconds>(clock.due() - t0), c.due) << c.what;
  }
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

// The speed keys move through the six speeds and stop at either end; the
// speed chosen is kept (in the test's own settings) and taken by the next
// window, as by the program at its next start.
TEST_F(RunControlWindow, SpeedKeysMoveThroughTheSpeedsAndTheChoiceIsKept) {
  EXPECT_TRUE(QSettings().fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")))
      << QSettings().fileName().toStdString();
  key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(runSpeed(), Speed::Normal);
  const struct {
    int key;
    Speed expected;
  } presses[] = {{Qt::Key_Plus, Speed::Double},     {Qt::Key_Plus, Speed::Quadruple},
                 {Qt::Key_Plus, Speed::NoPauses},   {Qt::Key_Plus, Speed::NoPauses},
                 {Qt::Key_Minus, Speed::Quadruple}, {Qt::Key_Minus, Speed::Double},
                 {Qt::Key_Minus, Speed::Normal},    {Qt::Key_Minus, Speed::Half},
                 {Qt::Key_Minus, Speed::Quarter},   {Qt::Key_Minus, Speed::Quarter},
                 {Qt::Key_Equal, Speed::Half}};
  for (const auto& p : presses) {
    key(p.key, Qt::ControlModifier);
    EXPECT_EQ(runSpeed(), p.expected) << RunControls::speedName(p.expected).toStdString();
    const auto i = static_cast<std::size_t>(std::find(AllSpeeds.begin(), AllSpeeds.end(), p.expected) -
                                            AllSpeeds.begin());
    EXPECT_TRUE(controls->speedActions[i]->isChecked());
    EXPECT_EQ(controls->fasterAction->isEnabled(), p.expected != Speed::NoPauses);
    EXPECT_EQ(controls->slowerAction->isEnabled(), p.expected != Speed::Quarter);
  }
  EXPECT_EQ(QSettings().value("run/speed").toString(), QStringLiteral("half"));
  controls->speedActions[5]->trigger();
  EXPECT_EQ(QSettings().value("run/speed").toString(), QStringLiteral("no-pauses"));
  // The next start takes the speed kept.
  QSettings().setValue("run/speed", QStringLiteral("quadruple"));
  QWidget next;
  RunControls nextControls(&next);
  EXPECT_EQ(runSpeed(), Speed::Quadruple);
  EXPECT_TRUE(nextControls.speedActions[4]->isChecked());
  EXPECT_TRUE(controls->speedActions[4]->isChecked());
  // A speed changed during a run acts at once.
  RunScript script;
  script.then([&] { key(Qt::Key_Minus, Qt::ControlModifier); }).then([&] {
    EXPECT_EQ(runSpeed(), Speed::Double);
    stopRun();
  });
  EXPECT_FALSE(run());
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
