// A thousand runs of each engine in one process, each drawn through the same
// chart and board code that the windows use, onto canvases. The resident
// memory and the heap in use are measured after a warm-up and after the
// thousand runs: a run that keeps anything behind shows as growth.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <QStringList>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/common/dialog_driver.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/random.h"

#ifdef SOAK_MEANSIM
#include "meansim/core/charts.h"
#include "meansim/core/sampling_run.h"
#include "meansim/desktop/main_window.h"
#endif
#ifdef SOAK_BATTLESIM
#include "battlesim/core/battle.h"
#include "battlesim/core/battlefield.h"
#include "battlesim/desktop/main_window.h"
#endif
#ifdef SOAK_COMMUTESIM
#include "commutesim/core/adaptation_run.h"
#include "commutesim/core/charts.h"
#include "commutesim/desktop/main_window.h"
#endif

namespace {

constexpr int WarmUpRuns = 50;
constexpr int SoakRuns = 1000;
// Bounds on growth over the thousand runs: a leak of 1 KiB per run fails
// the first, one of 64 bytes per run the second.
constexpr long ResidentBoundKiB = 1024;
constexpr long HeapBoundBytes = 64 * 1024;

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long heapInUse() { return static_cast<long>(mallinfo2().uordblks); }

struct Growth {
  long residentBefore, residentAfter, heapBefore, heapAfter;
  long resident() const { return residentAfter - residentBefore; }
  long heap() const { return heapAfter - heapBefore; }
};

Growth soak(const char* name, const std::function<void()>& run, int warmUp = WarmUpRuns,
           int runs = SoakRuns) {
  for (int i = 0; i < warmUp; ++i) run();
  malloc_trim(0);
  Growth g{residentKiB(), 0, heapInUse(), 0};
  for (int i = 0; i < runs; ++i) run();
  malloc_trim(0);
  g.residentAfter = residentKiB();
  g.heapAfter = heapInUse();
  std::printf("%s: %d runs: resident %ld -> %ld KiB (%+ld), heap in use %ld -> %ld bytes (%+ld)\n",
              name, runs, g.residentBefore, g.residentAfter, g.resident(), g.heapBefore,
              g.heapAfter, g.heap());
  return g;
}

// The windows: Start pressed as a user presses it, a hundred times after a
// warm-up (forty for commutesim, whose run with its 100 log lines is the
// slowest), with the same bounds, and no object left behind in the window
// from one run to the next. Qt's caches go on filling for a while after the
// warm-up (the text area's most: about 17, 6, 3 and 1 KiB in four rounds of
// forty runs), less and less, within the bounds.
constexpr int WindowWarmUpRuns = 10;
constexpr int WindowRuns = 100;
constexpr int CommutesimWindowWarmUpRuns = 20;
constexpr int CommutesimWindowRuns = 40;

int objectsIn(const QObject& window) { return int(window.findChildren<QObject*>().size()); }

// A sanitizer keeps freed memory in quarantine and serves the heap itself:
// the figures would be its own, not the program's.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Sanitized) GTEST_SKIP() << "memory figures under a sanitizer are the sanitizer's";
  }
};

void expectFlat(const Growth& g) {
  EXPECT_LE(g.resident(), ResidentBoundKiB);
  EXPECT_LE(g.heap(), HeapBoundBytes);
}

}  // namespace

// The measure itself: runs that each keep 2 KiB must fail both bounds.
TEST_F(Soak, AGrowingRunIsCaught) {
  std::vector<std::unique_ptr<char[]>> kept;
  const Growth g = soak("leaking run", [&] {
    kept.emplace_back(new char[2048]);
    std::fill_n(kept.back().get(), 2048, 'x');
  });
  EXPECT_GT(g.resident(), ResidentBoundKiB);
  EXPECT_GT(g.heap(), HeapBoundBytes);
}

#ifdef SOAK_MEANSIM
namespace {
class CanvasSamplingHooks : public meansim::SamplingHooks {
 public:
  void showSamplesDrawn(int n) override { counter = QString::number(n); }
  void drawSampleChart(const meansim::Frequencies& f) override { meansim::plotSample(sample, f); }
  void drawMeanDistribution(const meansim::ClassCounts& counts, int n, double mean,
                            double standardError) override {
    meansim::plotMeanDistribution(distribution, counts, n, mean, standardError);
  }
  void drawNormalCurve(double mean, double standardError) override {
    meansim::plotNormalCurve(distribution, mean, standardError);
  }
  void reportEnd() override { ++ends; }

  toolkit::Canvas sample{220, 220}, distribution{220, 340};
  QString counter;
  int ends = 0;
};
}  // namespace

TEST_F(Soak, SamplingRunsKeepTheMemoryFlat) {
  toolkit::UniformSource source;
  CanvasSamplingHooks hooks;
  // The shortest choice, 100 samples of 10: most of a run's time is drawing.
  const Growth g = soak("sampling run (100 samples of 10)", [&] {
    meansim::SamplingRun<toolkit::UniformSource> run(source, hooks);
    run.execute(0, 0);
  });
  EXPECT_EQ(hooks.ends, WarmUpRuns + SoakRuns);
  EXPECT_EQ(hooks.counter, QStringLiteral("100"));
  expectFlat(g);
}

TEST_F(Soak, MeansimWindowKeepsTheMemoryFlat) {
  meansim::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.sampleSizeGroup->item(0)->click();  // 100 samples of 10
  form.repetitionsGroup->item(0)->click();
  int objects = 0;
  const Growth g = soak("meansim window (100 samples of 10)", [&] {
    QTest::mouseClick(form.startButton, Qt::LeftButton);
    ASSERT_EQ(form.notes->toPlainText(), QStringLiteral("Normal End of Job\n"));
    form.newAction->trigger();  // File, New: the end lines would pile up by design
    if (objects == 0) objects = objectsIn(form);
    ASSERT_EQ(objectsIn(form), objects);
  }, WindowWarmUpRuns, WindowRuns);
  EXPECT_EQ(form.samplesDrawnBox->text(), QStringLiteral("100"));
  expectFlat(g);
}
#endif

#ifdef SOAK_BATTLESIM
TEST_F(Soak, BattlesKeepTheMemoryFlat) {
  using Source = toolkit::UniformSource;
  battlesim::RunParameters parameters;  // 100 against 50, both hitting with 0.1
  toolkit::Canvas canvas(1024, 768);
  battlesim::Battlefield field(canvas, parameters, [] { return toolkit::Size{1024, 768}; },
                               [](std::chrono::milliseconds) {});
  battlesim::BattlefieldHooks hooks(field);
  Source source;
  int fought = 0;
  const Growth g = soak("battle (100 against 50)", [&] {
    battlesim::Battle<Source> battle(source, parameters, hooks);
    fought += battle.start() ? 1 : 0;
    ASSERT_TRUE((battle.liveStrength[battlesim::Left] == 0) != (battle.liveStrength[battlesim::Right] == 0));
  });
  EXPECT_EQ(fought, WarmUpRuns + SoakRuns);
  expectFlat(g);
}

TEST_F(Soak, BattlesimWindowKeepsTheMemoryFlat) {
  battlesim::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.parameters().initialStrength = {{10, 10}};
  form.parameters().hitProbability = {{0.5, 0.5}};
  form.parameters().slowDown = false;
  int objects = 0;
  const Growth g = soak("battlesim window (10 against 10)", [&] {
    DialogDriver driver;
    driver.then(DialogDriver::pressKey(Qt::Key_Return));  // Yes to "Start this Run?"
    QTest::mouseClick(form.startButton, Qt::LeftButton);
    ASSERT_EQ(driver.seen(), QStringList{QStringLiteral("Start this Run?")});
    if (objects == 0) objects = objectsIn(form);
    ASSERT_EQ(objectsIn(form), objects);
  }, WindowWarmUpRuns, WindowRuns);
  expectFlat(g);
}
#endif

#ifdef SOAK_COMMUTESIM
namespace {
class CanvasRunHooks : public commutesim::RunHooks {
 public:
  void frameCharts() override {
    commutesim::clearChart(process);
    commutesim::clearChart(info);
    commutesim::framePassengerChart(process, 878, 446);
    commutesim::framePreferenceChart(info, 878, 446);
    log.clear();  // the window's log grows by design; a run's own lines are what is measured
  }
  void showIteration(int iteration) override { counter = QString::number(iteration); }
  void plotBlock(const commutesim::RunState& s) override {
    commutesim::plotSegments(process, s.iteration, s.previousChoiceSums, s.blockChoiceSums);
    commutesim::plotSegments(info, s.iteration, s.previousPreferenceSums, s.blockPreferenceSums);
  }
  void logIteration(const commutesim::Counts& choices, const commutesim::Counts& preferences) override {
    log << QString::fromStdString(commutesim::logLine(choices, preferences));
  }
  void logEnd() override {
    log << QString::fromUtf8(commutesim::EndOfJobLine.data(),
                             static_cast<qsizetype>(commutesim::EndOfJobLine.size()));
  }

  toolkit::Canvas process{220, 350}, info{220, 350};
  QString counter;
  QStringList log;
};
}  // namespace

TEST_F(Soak, AdaptationRunsKeepTheMemoryFlat) {
  toolkit::UniformSource source;
  CanvasRunHooks hooks;
  const Growth g = soak("adaptation run (100 iterations of 100 agents)", [&] {
    commutesim::AdaptationRun<toolkit::UniformSource> run(source, hooks, 0.2);
    run.execute();
  });
  EXPECT_EQ(hooks.counter, QStringLiteral("100"));
  EXPECT_EQ(hooks.log.size(), 101);
  expectFlat(g);
}

TEST_F(Soak, CommutesimWindowKeepsTheMemoryFlat) {
  QApplication::setQuitOnLastWindowClosed(false);
  commutesim::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  int objects = 0;
  const Growth g = soak("commutesim window", [&] {
    QTest::mouseClick(form.startButton, Qt::LeftButton);
    ASSERT_EQ(commutesim::MainWindow::lines(form.log).size(), 101);
    form.log->clear();  // the log grows by 101 lines a run by design
    if (objects == 0) objects = objectsIn(form);
    ASSERT_EQ(objectsIn(form), objects);
  }, CommutesimWindowWarmUpRuns, CommutesimWindowRuns);
  EXPECT_EQ(form.iterationBox->text(), QStringLiteral("100"));
  expectFlat(g);
}
#endif
