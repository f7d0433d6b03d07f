// Measures a run of one program's window as the user sees it: how long it
// lasts against its pacing, the processor time it takes, the frames it sends
// to the screen and how long each takes, the longest time the event loop is
// kept out, and how soon stop, pause and close take effect. bench/run-pacing
// runs it under a virtual X screen for every case and speed and prints the
// table.
//
//   run_pacing PROGRAM CASE SPEED [DELAY_MS]
//     PROGRAM  meansim | commutesim | battlesim | battle1v1
//              (meansim: 2000 samples of 100; battlesim: 100 against 50,
//              slowed down; battle1v1: 1 against 1 at P(hit) 0 and 0.00000001
//              without slow-down, which lasts minutes)
//     CASE     whole | stop | pause | close
//     SPEED    quarter | half | normal | double | quadruple | no-pauses
//     DELAY_MS when stop, pause or close is given, after the run's start (default 500)
// Prints one line of "key=value" fields.
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "battlesim/desktop/main_window.h"
#include "commutesim/desktop/main_window.h"
#include "meansim/desktop/main_window.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/desktop/run_control.h"

using namespace toolkit;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Counts the frames sent to the screen: each screen update of a window that
// paints anything (the window system's update request, which paints every
// widget that changed and then sends the window's image once), and each
// paint outside one (a widget painted and sent at once).
class MeasuringApplication : public Application {
 public:
  using Application::Application;
  bool counting = false;
  int frames = 0;
  std::vector<Clock::duration> paintTimes;  // of each screen update

  bool notify(QObject* receiver, QEvent* event) override {
    if (!counting) return Application::notify(receiver, event);
    if (event->type() == QEvent::UpdateRequest) {
      const int before = paints_;
      ++syncing_;
      const auto began = Clock::now();
      const bool result = Application::notify(receiver, event);
      --syncing_;
      if (paints_ != before) {
        ++frames;
        paintTimes.push_back(Clock::now() - began);
      }
      return result;
    }
    if (event->type() == QEvent::Paint && receiver->isWidgetType()) {
      ++paints_;
      if (syncing_ == 0) ++frames;
    }
    return Application::notify(receiver, event);
  }

 private:
  int syncing_ = 0;
  int paints_ = 0;
};

// Answers the battle's "Start this Run?" with Enter (Yes).
void answerYes() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
      timer->deleteLater();
    }
  });
  timer->start(5);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: run_pacing PROGRAM whole|stop|pause|close SPEED [DELAY_MS]\n");
    return 2;
  }
  const std::string program = argv[1], what = argv[2];
  const int delayMs = argc > 4 ? std::atoi(argv[4]) : 500;
  MeasuringApplication app(argc, argv, QStringLiteral("run_pacing"));
  QApplication::setQuitOnLastWindowClosed(false);
  const Speed speed = RunControls::speedNamed(QString::fromLatin1(argv[3]));

  std::unique_ptr<QWidget> window;
  QPushButton* start = nullptr;
  if (program == "meansim") {
    auto* w = new meansim::MainWindow;
    w->sampleSizeGroup->setItemIndex(3);
    w->repetitionsGroup->setItemIndex(3);
    start = w->startButton;
    window.reset(w);
  } else if (program == "commutesim") {
    auto* w = new commutesim::MainWindow;
    start = w->startButton;
    window.reset(w);
  } else if (program == "battlesim" || program == "battle1v1") {
    auto* w = new battlesim::MainWindow;
    battlesim::RunParameters& p = w->parameters();
    if (program == "battlesim") {
      p.initialStrength = {100, 50};
      p.hitProbability = {0.1, 0.1};
      p.slowDown = true;
    } else {
      p.initialStrength = {1, 1};
      p.hitProbability = {0, 0.00000001};
      p.slowDown = false;
    }
    start = w->startButton;
    window.reset(w);
  } else {
    std::fprintf(stderr, "run_pacing: unknown program %s\n", program.c_str());
    return 2;
  }
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) return 3;
  window->activateWindow();
  (void)QTest::qWaitForWindowActive(window.get());
  QTest::qWait(300);
  setRunSpeed(speed);  // after the window, which starts at the normal speed

  Clock::time_point runStart, runEnd, asked, tookEffect;
  // The longest time between two entries of the event loop during the run.
  Clock::duration longestGap{0}, longestGapAt{0};
  std::vector<Clock::duration> gaps;
  Clock::time_point lastEntry;
  bool measuringGaps = false;
  QTimer gapTimer;
  gapTimer.setInterval(1);
  QObject::connect(&gapTimer, &QTimer::timeout, [&] {
    const auto now = Clock::now();
    if (measuringGaps) {
      gaps.push_back(now - lastEntry);
      if (now - lastEntry > longestGap) {
        longestGap = now - lastEntry;
        longestGapAt = now - runStart;
      }
    }
    lastEntry = now;
  });

  double cpuAtStart = 0, cpuAtEnd = 0;
  bool effect = false;
  QObject::connect(&runEvents(), &RunEvents::runStarted, [&] {
    runStart = Clock::now();
    cpuAtStart = processorSeconds();
    app.frames = 0;
    app.paintTimes.clear();
    app.counting = true;
    lastEntry = runStart;
    measuringGaps = true;
  });
  QObject::connect(&runEvents(), &RunEvents::runEnded, [&] {
    runEnd = Clock::now();
    cpuAtEnd = processorSeconds();
    app.counting = false;
    measuringGaps = false;
    if (what == "stop" && !effect) {
      tookEffect = runEnd;
      effect = true;
    }
  });
  QObject::connect(&runEvents(), &RunEvents::pausedChanged, [&](bool paused) {
    if (paused && what == "pause" && !effect) {
      tookEffect = Clock::now();
      effect = true;
      measuringGaps = false;  // a paused run waits for events
      // The picture as it was at the pause is on the screen; then the run ends.
      QTimer::singleShot(200, [] { stopRun(); });
    }
  });
  // The user's stop, pause or close comes from outside the program's thread,
  // as the window system's events do, at a time of its own.
  std::atomic<bool> runGoing{false};
  QObject::connect(&runEvents(), &RunEvents::runStarted, [&] { runGoing = true; });
  std::thread user;
  if (what != "whole") {
    user = std::thread([&] {
      while (!runGoing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      asked = Clock::now();
      QMetaObject::invokeMethod(
          qApp,
          [&] {
            if (!runInProgress()) {  // the run ended first: nothing to measure
              QCoreApplication::exit(0);
              return;
            }
            QWindow* handle = window->windowHandle();
            if (what == "stop") QTest::keyClick(handle, Qt::Key_Escape);
            else if (what == "pause") QTest::keyClick(handle, Qt::Key_P, Qt::ControlModifier);
            else window->close();
          },
          Qt::QueuedConnection);
    });
  }

  gapTimer.start();
  if (program.rfind("battle", 0) == 0) answerYes();
  QTimer::singleShot(0, [&] { start->click(); });
  // The run ends by itself or by the stop, and then the measurement; a close
  // ends the program.
  QTimer idle;
  QObject::connect(&idle, &QTimer::timeout, [&] {
    if (runEnd != Clock::time_point{} && !runInProgress()) QCoreApplication::exit(0);
  });
  if (what != "close") idle.start(5);
  const int status = QApplication::exec();
  if (what == "close" && endOfProgramRequested()) {
    tookEffect = Clock::now();
    effect = true;
  }
  if (user.joinable()) user.join();

  const double wall = seconds((runEnd != Clock::time_point{} ? runEnd : tookEffect) - runStart);
  const double cpu = (cpuAtEnd > 0 ? cpuAtEnd : processorSeconds()) - cpuAtStart;
  std::sort(gaps.begin(), gaps.end());
  const double gapP99 = gaps.empty() ? 0 : seconds(gaps[gaps.size() * 99 / 100]) * 1000;
  const auto gapsOver20 = std::count_if(gaps.begin(), gaps.end(), [](Clock::duration d) {
    return d > LongestWithoutEvents;
  });
  std::sort(app.paintTimes.begin(), app.paintTimes.end());
  const auto& paints = app.paintTimes;
  const double paintP99 = paints.empty() ? 0 : seconds(paints[paints.size() * 99 / 100]) * 1000;
  std::printf("program=%s case=%s speed=%s status=%d wall_s=%.3f pace_s=%.3f cpu_share=%.3f "
              "frames=%d frames_per_s=%.1f paint_p99_ms=%.1f longest_gap_ms=%.1f at_s=%.3f "
              "gap_p99_ms=%.1f gaps_over_20ms=%d/%d",
              program.c_str(), what.c_str(), argv[3], status, wall, runPace().count(),
              wall > 0 ? cpu / wall : 0.0, app.frames, wall > 0 ? app.frames / wall : 0.0,
              paintP99, seconds(longestGap) * 1000, seconds(longestGapAt), gapP99,
              static_cast<int>(gapsOver20), static_cast<int>(gaps.size()));
  if (what != "whole") {
    if (effect && tookEffect >= asked) std::printf(" effect_ms=%.1f", seconds(tookEffect - asked) * 1000);
    else std::printf(" effect_ms=ended-first");
  }
  std::printf("\n");
  std::fflush(stdout);
  std::_Exit(0);  // a closed program ends at once: nothing is torn down
}
