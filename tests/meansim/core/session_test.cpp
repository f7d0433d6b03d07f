// meansim's session, as the window and the page drive it: a seeded run
// through it is the batch's run on that seed and draws what the window's
// charts draw; a run taken a step at a time is the same run; Repeat and Run
// with seed; a new population clears the old run's figures; links give a run
// again and name what they cannot take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meansim/core/batch.h"
#include "meansim/core/session.h"
#include "tests/meansim/core/chart_drawing.h"
#include "toolkit/core/link.h"
#include "toolkit/core/number_text.h"
#include "toolkit/core/random.h"

using namespace meansim;
using toolkit::RunStart;

namespace {

// The platform's side: three canvases, and what the session told it.
struct RecordingView : SessionView {
  toolkit::Canvas charts[3];
  std::vector<int> counter;
  int stepsEnded = 0, ends = 0, statistics = 0;

  toolkit::Canvas& chartCanvas(Chart chart) override { return charts[static_cast<int>(chart)]; }
  void sizeChart(Chart chart, int width, int height) override {
    toolkit::Canvas& c = chartCanvas(chart);
    if (c.width() != width || c.height() != height) c.setSize(width, height);
  }
  void showSamplesDrawn(int n) override { counter.push_back(n); }
  void sampleEnded(int) override { ++stepsEnded; }
  void statisticsChanged() override { ++statistics; }
  void reportEnd() override { ++ends; }
};

std::vector<std::uint32_t> pixels(const toolkit::Canvas& c) {
  return {c.pixels(), c.pixels() + c.width() * c.height()};
}

// A CSV's rows and fields.
std::vector<std::vector<std::string>> rowsOf(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::size_t from = 0;
  while (from < csv.size()) {
    const std::size_t end = csv.find_first_of("\r\n", from);
    const std::string line = csv.substr(from, end - from);
    std::vector<std::string> fields;
    for (std::size_t a = 0;;) {
      const std::size_t comma = line.find(',', a);
      fields.push_back(line.substr(a, comma - a));
      if (comma == std::string::npos) break;
      a = comma + 1;
    }
    rows.push_back(fields);
    from = csv.find_first_not_of("\r\n", end);
  }
  return rows;
}

}  // namespace

TEST(MeansimSession, ASeededRunIsTheBatchRunAndDrawsTheWindowsCharts) {
  struct Case {
    int sizeItem, repetitionItem;
    Population population;
    bool scales;
  };
  const Case cases[] = {{1, 1, PopulationTable, false},
                        {0, 0, {0.2, 0.2, 0.2, 0.2, 0.2}, true},
                        {3, 2, {0, 0, 1, 0, 0}, false}};
  for (const Case& c : cases) {
    for (const std::uint64_t master : {1ull, 77ull, 999'999'999'999'999ull}) {
      SCOPED_TRACE(::testing::Message() << "items " << c.sizeItem << "/" << c.repetitionItem
                                        << " master " << master);
      RecordingView view;
      Session session(view);
      session.setScales(c.scales, false);
      session.frameCharts();
      session.setSeeds(toolkit::RunSeeds(master));
      session.chooseSampleSize(c.sizeItem);
      session.chooseRepetitions(c.repetitionItem);
      session.setPopulation(c.population);
      session.run();

      const std::uint64_t seed = toolkit::RunSeeds(master).seedOfRun(1);
      ASSERT_EQ(session.lastSeed(), seed);
      const BatchSettings settings{c.sizeItem, c.repetitionItem, c.population};
      const toolkit::RunOutput row = batchRun(settings, 1, seed);
      EXPECT_NEAR(session.means().mean(), row.measures.at(0), 1e-9);
      EXPECT_NEAR(session.means().sd(), row.measures.at(1), 1e-9);
      const int repetitions = RepetitionCounts[static_cast<std::size_t>(c.repetitionItem)];
      EXPECT_EQ(session.means().count(), repetitions);
      EXPECT_EQ(view.stepsEnded, repetitions);
      EXPECT_EQ(view.ends, 1);
      EXPECT_EQ(session.samplesShown(), repetitions);
      EXPECT_FALSE(session.running());

      // The charts are those of the same run drawn as the window draws them.
      meansim_test::ChartDrawing drawing(c.population, c.scales);
      toolkit::UniformSource source = toolkit::UniformSource::forRun(seed);
      SamplingRun<toolkit::UniformSource>(source, drawing, c.population)
          .execute(c.sizeItem, c.repetitionItem);
      EXPECT_EQ(pixels(view.charts[0]), pixels(drawing.populationChart));
      EXPECT_EQ(pixels(view.charts[1]), pixels(drawing.sampleChart));
      EXPECT_EQ(pixels(view.charts[2]), pixels(drawing.distributionChart));
    }
  }
}

TEST(MeansimSession, ARunTakenAStepAtATimeIsTheSameRunAndAStopKeepsWhatItDrew) {
  for (const std::uint64_t master : {3ull, 4ull, 5ull, 6ull, 7ull}) {
    RecordingView whole, stepped;
    Session a(whole), b(stepped);
    for (Session* s : {&a, &b}) {
      s->frameCharts();
      s->setSeeds(toolkit::RunSeeds(master));
      s->chooseRepetitions(0);
    }
    a.run();
    ASSERT_TRUE(b.begin());
    int steps = 1;
    while (b.step()) ++steps;
    EXPECT_EQ(steps, 100);
    EXPECT_TRUE(b.finished());
    EXPECT_FALSE(b.step());  // nothing after the last sample
    b.finish();
    EXPECT_EQ(a.lastRunCsv(), b.lastRunCsv());
    EXPECT_EQ(whole.counter, stepped.counter);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pixels(whole.charts[i]), pixels(stepped.charts[i])) << i;

    // Stopped after 30 samples: the run is the last run, with 30 means in its data.
    ASSERT_TRUE(b.begin());
    for (int i = 0; i < 30; ++i) b.step();
    b.stop();
    EXPECT_FALSE(b.running());
    EXPECT_EQ(stepped.ends, 1);  // no end line for a stopped run
    EXPECT_EQ(b.runs().runsBegun(), 2);
    EXPECT_EQ(b.means().count(), 30);
    const std::vector<std::vector<std::string>> rows = rowsOf(b.lastRunCsv());
    int counted = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r][3], "30");  // samples_drawn
      counted += std::stoi(rows[r].back());
    }
    EXPECT_EQ(counted, 30);
  }
}

TEST(MeansimSession, RepeatAndRunWithSeedTakeNoNewRunNumber) {
  RecordingView view;
  Session session(view);
  session.frameCharts();
  session.setSeeds(toolkit::RunSeeds(2026));
  EXPECT_FALSE(session.begin(RunStart::Repeat));  // nothing to repeat yet
  session.chooseSampleSize(2);
  session.chooseRepetitions(0);
  session.setPopulation({0.1, 0.2, 0.4, 0.2, 0.1});
  session.run();
  const std::uint64_t first = *session.lastSeed();
  const std::string firstCsv = session.lastRunCsv();

  // Other choices, then Repeat: the last run's settings come back with its seed.
  session.chooseSampleSize(0);
  session.setPopulation(PopulationTable);
  session.run(RunStart::Repeat);
  EXPECT_EQ(session.lastSeed(), first);
  EXPECT_EQ(session.lastRunCsv(), firstCsv);
  EXPECT_EQ(session.sampleSizeItem(), 2);
  EXPECT_EQ(session.population(), (Population{0.1, 0.2, 0.4, 0.2, 0.1}));
  EXPECT_EQ(session.runs().runsBegun(), 1);

  // A typed seed: the chosen settings on that seed, still run 1's number.
  session.run(RunStart::WithSeed, 42);
  EXPECT_EQ(session.lastSeed(), 42u);
  EXPECT_EQ(session.runs().runsBegun(), 1);
  EXPECT_EQ(session.runs().last()->number, 1);
  const toolkit::RunOutput row = batchRun({2, 0, {0.1, 0.2, 0.4, 0.2, 0.1}}, 1, 42);
  EXPECT_NEAR(session.means().mean(), row.measures.at(0), 1e-9);

  // The next run is run 2 of the master seed.
  session.run();
  EXPECT_EQ(session.lastSeed(), toolkit::RunSeeds(2026).seedOfRun(2));
  EXPECT_EQ(session.runs().runsBegun(), 2);
}

TEST(MeansimSession, ANewPopulationClearsTheOldRunsFiguresButKeepsTheLastRun) {
  RecordingView view;
  Session session(view);
  session.frameCharts();
  session.setSeeds(toolkit::RunSeeds(9));
  session.chooseRepetitions(0);
  session.run();
  const std::string csv = session.lastRunCsv();
  ASSERT_EQ(session.shownSamples(), 100);
  const std::string before = session.statisticsLine();

  session.setPopulation(PopulationTable);  // the same population: nothing goes
  EXPECT_EQ(session.shownSamples(), 100);
  EXPECT_EQ(session.statisticsLine(), before);

  session.setPopulation({0.2, 0.2, 0.2, 0.2, 0.2});
  EXPECT_EQ(session.shownSamples(), 0);
  EXPECT_EQ(session.means().count(), 0);
  EXPECT_EQ(session.samplesShown(), 0);
  EXPECT_EQ(view.counter.back(), 0);  // the counter's box emptied
  EXPECT_EQ(session.lastRunCsv(), csv);
  // The charts show the fresh panels of the new population.
  RecordingView fresh;
  Session other(fresh);
  other.setPopulation({0.2, 0.2, 0.2, 0.2, 0.2});
  other.frameCharts();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pixels(view.charts[i]), pixels(fresh.charts[i])) << i;
}

TEST(MeansimSession, ALinkToTheLastRunGivesThatRunAgain) {
  RecordingView view;
  Session session(view);
  session.frameCharts();
  session.setSeeds(toolkit::RunSeeds(31));
  session.chooseSampleSize(3);
  session.chooseRepetitions(0);
  session.setScales(true);
  session.setStatistics(true);
  session.dragBar(0, 0.3);  // a population of no named shape, with long decimals
  session.run();
  session.run();
  const std::string link = session.linkToLastRun("ja", toolkit::Speed::NoPauses);
  EXPECT_EQ(link.rfind("lang=ja&seed=" + std::to_string(*session.lastSeed()) + "&n=100&R=100&population=", 0), 0u)
      << link;
  EXPECT_NE(link.find("&speed=nopauses&stats=1&scales=1&start=1"), std::string::npos) << link;

  const Link read = Session::readLink("?" + link);
  EXPECT_TRUE(read.refusals.empty());
  EXPECT_EQ(read.common.lang, "ja");
  EXPECT_EQ(read.common.speed, toolkit::Speed::NoPauses);
  EXPECT_EQ(read.common.start, true);
  RecordingView againView;
  Session again(againView);
  again.frameCharts();
  again.applyLink(read);
  EXPECT_EQ(again.population(), session.population());  // every digit of the population kept
  EXPECT_TRUE(again.scales());
  again.run();
  EXPECT_EQ(again.lastRunCsv(), session.lastRunCsv());

  // Before any run: the chosen settings, and the master seed when there is one.
  RecordingView v2;
  Session unrun(v2);
  EXPECT_EQ(unrun.linkToLastRun("en", toolkit::Speed::Normal), "lang=en&n=30&R=500&start=1");
  unrun.setSeeds(toolkit::RunSeeds(5));
  EXPECT_EQ(unrun.linkToLastRun("en", toolkit::Speed::Half), "lang=en&seed=5&n=30&R=500&speed=half&start=1");
}

TEST(MeansimSession, ALinksBadParametersAreNamedWithWhatTheyMayBe) {
  struct Case {
    const char* query;
    std::vector<toolkit::LinkRefusal> refusals;
  };
  const Case cases[] = {
      {"n=7", {{"n=7", "10|30|50|100"}}},
      {"R=250&n=030", {{"R=250", "100|500|1000|2000"}}},
      {"seed=1234567890123456", {{"seed=1234567890123456", "0..999999999999999"}}},
      {"seed=-1&lang=fr", {{"lang=fr", "ja|en"}, {"seed=-1", "0..999999999999999"}}},
      {"population=0.5,0.5,0,0", {{"population=0.5,0.5,0,0", "P1,...,P5"}}},
      {"population=0.5,0.5,0,0,0.1", {{"population=0.5,0.5,0,0,0.1", "P1,...,P5"}}},
      {"population=.5,%2B0.5,0,0,0", {{"population=.5,+0.5,0,0,0", "P1,...,P5"}}},
      {"population=.5,+0.5,0,0,0", {}},  // a '+' in a link is a blank
      {"speed=fast&stats=yes", {{"speed=fast", "quarter|half|normal|double|quadruple|nopauses"},
                                {"stats=yes", "1|0"}}},
      {"text=some&colour=red&start=1", {{"text=some", "none"}, {"colour", "", true}}},
      {"population=%200.2%2C0.2,0.2,0.2,0.2", {}},
      {"n=10&R=100&n=30", {{"n", "", false, true}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const Link link = Session::readLink(c.query);
    EXPECT_EQ(link.refusals, c.refusals) << c.query;
  }
  EXPECT_EQ(Session::readLink("n=030").sampleSize, 30);
  EXPECT_EQ(Session::readLink("population=%200.2%2C0.2,0.2,0.2,0.2").population,
            (Population{0.2, 0.2, 0.2, 0.2, 0.2}));
}
