// The session: what the window knows apart from its widgets, driven as the
// desktop drives it (a whole run at once) and as a page does (a step at a
// time), with the box text of the scenes, so the same on every build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commutesim/core/batch.h"
#include "commutesim/core/charts.h"
#include "commutesim/core/session.h"
#include "tests/commutesim/core/drawn_run.h"
#include "tests/toolkit/core/scene.h"
#include "toolkit/core/error.h"
#include "toolkit/core/random.h"

using namespace commutesim;
using toolkit::RunStart;

namespace {

bool samePicture(const toolkit::Surface& a, const toolkit::Surface& b) {
  return a.width() == b.width() && a.height() == b.height() && *a.share() == *b.share();
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(text.substr(from, end - from));
  return lines;
}

// A trace row's counts as the log writes them: each followed by a blank.
std::string logLineOf(const std::string& traceRow) {
  std::string counts = traceRow;
  for (int field = 0; field < 4; ++field) counts.erase(0, counts.find(',') + 1);  // run..iteration
  for (char& c : counts) c = c == ',' ? ' ' : c;
  return counts + ' ';
}

// The platform's side: two chart boxes, the log, the counter.
struct TestView : SessionView {
  toolkit::Canvas passengers, preferences;
  std::vector<std::string> log;
  int counter = 0;
  int iterationsEnded = 0;
  std::vector<int> levelsShown;

  toolkit::Canvas& chartCanvas(Chart chart) override {
    return chart == Chart::Passengers ? passengers : preferences;
  }
  void sizeChart(Chart chart, int width, int height) override {
    chartCanvas(chart).setSize(width, height);
  }
  void showIteration(int iteration) override { counter = iteration; }
  void appendLogLine(std::string_view line) override { log.emplace_back(line); }
  void iterationEnded(int /*iteration*/) override { ++iterationsEnded; }
  void levelChosen(int item) override { levelsShown.push_back(item); }
};

class CommutesimSession : public ::testing::Test {
 protected:
  void SetUp() override { toolkit::setTextRenderer(&boxText); }
  void TearDown() override { toolkit::setTextRenderer(nullptr); }

  // Both charts as they stand, to compare pictures whole.
  static std::pair<toolkit::Canvas, toolkit::Canvas> charts(const TestView& v) {
    return {v.passengers, v.preferences};
  }
  static void expectSameCharts(const TestView& v, const drawn_run::DrawnRun& drawn) {
    EXPECT_TRUE(samePicture(v.passengers, drawn.passengers));
    EXPECT_TRUE(samePicture(v.preferences, drawn.preferences));
  }

  scene::BoxText boxText;
  TestView view;
  Session session{view};
};

}  // namespace

// Runs 1 and 2 of a master seed through the session are the batch's runs 1
// and 2: every log line holds the counts of its trace row, the data file
// holds the trace rows, and the charts are those of the run drawn by the
// engine alone.
TEST_F(CommutesimSession, ASeededRunIsTheBatchRunOfItsSeed) {
  const std::uint64_t master = 20261212;
  session.setSeeds(toolkit::RunSeeds(master));
  EXPECT_FALSE(session.lastSeed());
  EXPECT_EQ(session.lastRunCsv(), "");
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const int item = k == 1 ? 1 : 3;
    session.chooseLevel(item);
    view.log.clear();
    session.run();
    const std::uint64_t seed = toolkit::runSeed(master, std::uint64_t(k));
    ASSERT_TRUE(session.lastSeed());
    EXPECT_EQ(*session.lastSeed(), seed);
    EXPECT_EQ(session.runs().last()->number, k);
    EXPECT_EQ(session.runs().last()->settings.criticalLevel, CriticalLevels[std::size_t(item)]);
    EXPECT_FALSE(session.running());
    EXPECT_EQ(view.counter, IterationLimit);
    EXPECT_EQ(view.iterationsEnded, k * IterationLimit);

    const std::vector<std::string> trace =
        splitLines(batchRun({CriticalLevels[std::size_t(item)], true}, k, seed).rows);
    const std::vector<std::string> csv = splitLines(session.lastRunCsv());
    ASSERT_EQ(trace.size(), std::size_t(IterationLimit));
    ASSERT_EQ(view.log.size(), std::size_t(IterationLimit + 1));
    ASSERT_EQ(csv.size(), std::size_t(IterationLimit + 1));
    EXPECT_EQ(csv[0], "seed,level,iteration,o1,o2,o3,o4,o5,pref1,pref2,pref3,pref4,pref5");
    for (int i = 0; i < IterationLimit; ++i) {
      const std::string& row = trace[std::size_t(i)];
      EXPECT_EQ(row.substr(0, row.find(',') + 1), std::to_string(k) + ",");
      // The row without its run number is the data file's row.
      EXPECT_EQ(csv[std::size_t(i) + 1], row.substr(row.find(',') + 1)) << "iteration " << i + 1;
      EXPECT_EQ(view.log[std::size_t(i)], logLineOf(row)) << "iteration " << i + 1;
    }
    EXPECT_EQ(view.log.back(), EndOfJobLine);
    expectSameCharts(view, drawn_run::draw(CriticalLevels[std::size_t(item)], seed));
  }
}

// Driven a step at a time, with the platform's other calls in between (the
// level, the view options, the link), a run is the same run as one driven
// whole: the same log, charts and data file; the view options wait for the
// run's end, and the next run keeps the level chosen. A step is one
// iteration, and finish refuses a run with iterations left.
TEST_F(CommutesimSession, SteppingIsTheWholeRun) {
  TestView wholeView;
  Session whole(wholeView);
  whole.run(RunStart::WithSeed, 4242);

  session.begin(RunStart::WithSeed, 4242);
  EXPECT_TRUE(session.running());
  for (int i = 1; i <= IterationLimit; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(session.step(), i < IterationLimit);
    EXPECT_EQ(session.iterationShown(), i);
    EXPECT_EQ(view.log.size(), std::size_t(i));
    if (i == 30) {
      session.chooseLevel(0);
      session.setViewOptions({true, true, true});
      session.linkToLastRun("en", toolkit::Speed::Normal);
      EXPECT_THROW(session.finish(), toolkit::Error);
      session.setViewOptions({});
    }
  }
  EXPECT_FALSE(session.step());
  session.finish();
  EXPECT_FALSE(session.running());
  EXPECT_FALSE(session.step());
  EXPECT_EQ(view.log, wholeView.log);
  EXPECT_TRUE(samePicture(view.passengers, wholeView.passengers));
  EXPECT_TRUE(samePicture(view.preferences, wholeView.preferences));
  EXPECT_EQ(session.lastRunCsv(), whole.lastRunCsv());
  EXPECT_EQ(session.runs().last()->settings.criticalLevel, 0.2);
  EXPECT_EQ(session.criticalLevel(), 0.1);
}

// A run stopped where it is becomes the last run with what it logged (no
// end line), takes its run number, and is drawn again as far as it went.
TEST_F(CommutesimSession, AStoppedRunIsTheLastRunAsFarAsItWent) {
  session.setSeeds(toolkit::RunSeeds(8));
  session.begin();
  for (int i = 0; i < 35; ++i) session.step();
  const auto drawn = charts(view);
  session.stop();
  EXPECT_FALSE(session.running());
  EXPECT_EQ(view.log.size(), 35u);
  EXPECT_EQ(splitLines(session.lastRunCsv()).size(), 36u);
  EXPECT_EQ(session.runs().last()->number, 1);
  session.redrawCharts();
  EXPECT_TRUE(samePicture(view.passengers, drawn.first));
  EXPECT_TRUE(samePicture(view.preferences, drawn.second));
  session.run();
  EXPECT_EQ(*session.lastSeed(), toolkit::runSeed(8, 2));
}

// Repeat runs the last run again, at its level, which becomes the chosen one;
// Run with seed runs a typed seed at the level chosen. Neither takes a run
// number: the next run is the master seed's run 2. Bad calls are refused
// with a message, and leave the session as it was.
TEST_F(CommutesimSession, RepeatAndRunWithSeed) {
  EXPECT_THROW(session.begin(RunStart::Repeat), toolkit::Error);
  EXPECT_THROW(session.begin(RunStart::WithSeed, toolkit::MaxSeed + 1), toolkit::Error);
  for (int item : {-1, 4}) EXPECT_THROW(session.chooseLevel(item), toolkit::Error);
  EXPECT_FALSE(session.running());
  EXPECT_EQ(session.runs().runsBegun(), 0);
  EXPECT_EQ(session.levelItem(), 1);

  session.setSeeds(toolkit::RunSeeds(31));
  session.chooseLevel(0);
  session.run();
  const std::vector<std::string> log = view.log;
  const auto drawn = charts(view);
  const std::uint64_t seed = *session.lastSeed();
  EXPECT_EQ(seed, toolkit::runSeed(31, 1));

  session.chooseLevel(3);
  view.log.clear();
  session.run(RunStart::Repeat);
  EXPECT_EQ(view.levelsShown, std::vector<int>{0});
  EXPECT_EQ(session.levelItem(), 0);
  EXPECT_EQ(view.log, log);
  EXPECT_TRUE(samePicture(view.passengers, drawn.first));
  EXPECT_TRUE(samePicture(view.preferences, drawn.second));
  EXPECT_EQ(*session.lastSeed(), seed);
  EXPECT_EQ(session.runs().runsBegun(), 1);

  const std::uint64_t typed = toolkit::runSeed(5, 3);
  session.chooseLevel(2);
  view.log.clear();
  session.run(RunStart::WithSeed, typed);
  EXPECT_EQ(*session.lastSeed(), typed);
  EXPECT_EQ(session.runs().last()->settings.criticalLevel, 0.3);
  const std::vector<std::string> trace = splitLines(batchRun({0.3, true}, 1, typed).rows);
  ASSERT_EQ(trace.size(), std::size_t(IterationLimit));
  for (int i = 0; i < IterationLimit; ++i)
    EXPECT_EQ(view.log[std::size_t(i)], logLineOf(trace[std::size_t(i)])) << "iteration " << i + 1;
  EXPECT_EQ(session.runs().runsBegun(), 1);
  session.run();
  EXPECT_EQ(*session.lastSeed(), toolkit::runSeed(31, 2));
}

// A level chosen after a run is the next run's: the last run keeps its own
// for Repeat, Save data, the link and the capacity line drawn again over its
// lines. Before any run the capacity line follows the level chosen.
TEST_F(CommutesimSession, ALevelChangeLeavesTheLastRunAsItWas) {
  session.frameCharts();
  session.setViewOptions({false, true, false});
  session.chooseLevel(3);
  session.redrawCharts();
  EXPECT_EQ(view.passengers.pixel(AxisLeft + 1, capacityRow(0.4)), toolkit::clGray);

  session.setSeeds(toolkit::RunSeeds(77));
  session.chooseLevel(0);
  session.run();
  const auto drawn = charts(view);
  EXPECT_EQ(view.passengers.pixel(AxisLeft + 1, capacityRow(0.1)), toolkit::clGray);

  session.chooseLevel(3);
  EXPECT_TRUE(samePicture(view.passengers, drawn.first));  // nothing drawn
  EXPECT_EQ(session.runs().last()->settings.criticalLevel, 0.1);
  EXPECT_TRUE(splitLines(session.lastRunCsv())[1].starts_with(
      std::to_string(toolkit::runSeed(77, 1)) + ",0.1,1,"));
  EXPECT_NE(session.linkToLastRun("ja", toolkit::Speed::Normal).find("level=0.1&"),
            std::string::npos);
  session.redrawCharts();
  EXPECT_TRUE(samePicture(view.passengers, drawn.first));
  EXPECT_TRUE(samePicture(view.preferences, drawn.second));

  session.run();
  EXPECT_EQ(session.runs().last()->settings.criticalLevel, 0.4);
  EXPECT_EQ(view.passengers.pixel(AxisLeft + 1, capacityRow(0.4)), toolkit::clGray);
}

// A link read and applied gives the settings it names, and the link written
// back names them again; the link to a run, given to a fresh session, runs
// that run again. Every bad or unknown parameter is named, with what it may be.
TEST_F(CommutesimSession, LinksRoundTripAndBadOnesAreNamed) {
  const std::string query =
      "lang=en&seed=5&level=0.3&speed=half&legend=1&capacity=1&scales=1&start=1";
  const Link link = Session::readLink("?" + query);
  EXPECT_TRUE(link.refusals.empty());
  EXPECT_EQ(link.common.lang, "en");
  EXPECT_EQ(link.common.seed, 5u);
  EXPECT_EQ(link.common.speed, toolkit::Speed::Half);
  EXPECT_EQ(link.common.start, true);
  session.applyLink(link);
  EXPECT_EQ(session.levelItem(), 2);
  EXPECT_EQ(view.levelsShown, std::vector<int>{2});
  EXPECT_EQ(session.viewOptions(), (ViewOptions{true, true, true}));
  EXPECT_EQ(session.linkToLastRun("en", toolkit::Speed::Half), query);
  EXPECT_EQ(session.linkToLastRun("ja", toolkit::Speed::Normal),
            "lang=ja&seed=5&level=0.3&legend=1&capacity=1&scales=1&start=1");

  session.chooseLevel(0);
  session.run();
  session.chooseLevel(1);
  const std::string again = session.linkToLastRun("en", toolkit::Speed::Normal);
  EXPECT_EQ(again, "lang=en&seed=" + std::to_string(toolkit::runSeed(5, 1)) +
                       "&level=0.1&legend=1&capacity=1&scales=1&start=1");
  TestView freshView;
  Session fresh(freshView);
  fresh.applyLink(Session::readLink(again));
  fresh.run();
  EXPECT_EQ(freshView.log, view.log);
  EXPECT_TRUE(samePicture(freshView.passengers, view.passengers));

  const Link bad =
      Session::readLink("level=0.5&legend=2&capacity=yes&seed=-1&speed=fast&scales=1&colour=1");
  const std::vector<toolkit::LinkRefusal> named = {
      {"seed=-1", "0..999999999999999"},
      {"level=0.5", "0.1|0.2|0.3|0.4"},
      {"speed=fast", "quarter|half|normal|double|quadruple|nopauses"},
      {"legend=2", "1|0"},
      {"capacity=yes", "1|0"},
      {"colour", "", true},
  };
  EXPECT_EQ(bad.refusals, named);
  EXPECT_FALSE(bad.levelItem || bad.legend || bad.capacityLine || bad.common.seed);
  EXPECT_EQ(bad.scales, true);
}
