// meansim's session, as the window and the page drive it: a seeded run
// through it is the batch's run on that seed and draws what the window's
// charts draw; a run taken a step at a time is the same run; Repeat and Run
// with seed; a new population clears the old run's figures; links give a run
// again and name what they cannot take; charts held over a frame's steps.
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

// A session framed on its charts, with its runs seeded from `master`.
struct SeededSession {
  RecordingView view;
  Session session{view};
  explicit SeededSession(std::uint64_t master) {
    session.frameCharts();
    session.setSeeds(toolkit::RunSeeds(master));
  }
};

}  // namespace

TEST(MeansimSession, ASeededRunIsTheBatchRunAndDrawsTheWindowsCharts) {
  struct Case {
    int sizeItem, repetitionItem;
    Population population;
    bool scales;
  };
  const Case cases[] = {{1, 1, PopulationTable, false},
                        {0, 0, {0.2, 0.2, 0.2, 0.2, 0.2}, true},
                        {3, 2, {0, 0, 1, 0, 0}, false},
                        // Samples of 1, 2 and 5, which only the Population menu offers.
                        {4, 0, PopulationTable, true},
                        {5, 1, {0.35, 0.1, 0.1, 0.1, 0.35}, false},
                        {6, 3, {0.4, 0.3, 0.15, 0.1, 0.05}, false}};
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
      counted += std::stoi(rows[r][12]);  // count
    }
    EXPECT_EQ(counted, 30);
  }
}

TEST(MeansimSession, ChartsHeldOverAFramesStepsShowAtItsEndWhatTheyShowDrawnAtEveryStep) {
  // Frames of different lengths, with and without the scales, over a
  // picture given again with its added runs (a new run begun inside a step).
  for (const bool scales : {false, true}) {
    for (const int frame : {1, 7, 20, 33}) {
      SCOPED_TRACE(::testing::Message() << "scales " << scales << ", " << frame << " steps a frame");
      RecordingView drawnView, heldView;
      Session drawn(drawnView), held(heldView);
      for (Session* s : {&drawn, &held}) {
        s->setScales(scales, false);
        s->frameCharts();
        s->setSeeds(toolkit::RunSeeds(40 + frame));
        s->chooseSampleSize(itemOf(SampleSizes, 2));
        s->chooseRepetitions(0);
        s->run();
        s->addSamples();
        ASSERT_TRUE(s->begin(RunStart::Repeat));
      }
      for (bool going = true; going;) {
        held.holdCharts(true);
        for (int i = 0; i < frame && going; ++i) {
          going = drawn.step();
          EXPECT_EQ(held.step(), going);
        }
        held.holdCharts(false);
        for (int c = 0; c < 3; ++c) ASSERT_EQ(pixels(drawnView.charts[c]), pixels(heldView.charts[c])) << c;
      }
      drawn.finish();
      held.finish();
      for (int c = 0; c < 3; ++c) EXPECT_EQ(pixels(drawnView.charts[c]), pixels(heldView.charts[c])) << c;
      EXPECT_EQ(drawn.samplesShown(), 200);
      EXPECT_EQ(drawn.lastRunCsv(), held.lastRunCsv());
    }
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
  const char* population = "P1,...,P5: five probabilities of the values 0, 25, 50, 75, 100, each at least 0 and together 1";
  struct Case {
    const char* query;
    std::vector<toolkit::LinkRefusal> refusals;
  };
  const Case cases[] = {
      {"n=7", {{"n=7", "1|2|5|10|30|50|100"}}},
      {"n=1&n=2", {{"n", "", false, true}}},
      {"R=250&n=030", {{"R=250", "100|500|1000|2000"}}},
      {"seed=1234567890123456", {{"seed=1234567890123456", "0..999999999999999"}}},
      {"seed=-1&lang=fr", {{"lang=fr", "ja|en"}, {"seed=-1", "0..999999999999999"}}},
      {"population=0.5,0.5,0,0", {{"population=0.5,0.5,0,0", population}}},
      {"population=0.5,0.5,0,0,0.1", {{"population=0.5,0.5,0,0,0.1", population}}},
      {"population=.5,%2B0.5,0,0,0", {{"population=.5,+0.5,0,0,0", population}}},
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
  for (const int n : {1, 2, 5}) EXPECT_EQ(Session::readLink("n=" + std::to_string(n)).sampleSize, n);
  EXPECT_EQ(Session::readLink("population=%200.2%2C0.2,0.2,0.2,0.2").population,
            (Population{0.2, 0.2, 0.2, 0.2, 0.2}));
}

TEST(MeansimSession, WithSamplesOfOneTheMeansAreThePopulationsValuesAndNothingIsNaN) {
  SeededSession seeded(8);
  Session& session = seeded.session;
  session.chooseSampleSize(itemOf(SampleSizes, 1));
  session.chooseRepetitions(0);
  session.run();
  // Every mean is one of the five values: classes 1, 6, 11, 16 and 20 only.
  const ClassCounts& shown = session.shownClassCounts();
  int total = 0;
  for (int c = 1; c <= ClassCount; ++c) {
    const int count = shown[static_cast<std::size_t>(c - 1)];
    total += count;
    if (c != 1 && c != 6 && c != 11 && c != 16 && c != 20) EXPECT_EQ(count, 0) << c;
  }
  EXPECT_EQ(total, 100);
  EXPECT_GT(shown[0], 0);
  // The standard error is the population's SD itself, and every figure a number.
  const std::string line = session.statisticsLine();
  EXPECT_NE(line.find("SD/√1 = 39.13"), std::string::npos) << line;
  EXPECT_EQ(line.find("nan"), std::string::npos) << line;
  EXPECT_EQ(line.find("inf"), std::string::npos) << line;
  EXPECT_EQ(rowsOf(session.lastRunCsv()).at(1).at(1), "1");  // sample_size

  // After one sample of one value there is no spread to show, and no NaN either.
  session.begin();
  session.step();
  session.stop();
  EXPECT_EQ(session.means().count(), 1);
  EXPECT_EQ(session.means().sd(), 0);
  EXPECT_EQ(session.statisticsLine().find("nan"), std::string::npos);
}

namespace {

// The class counts a data file gives, class by class.
ClassCounts countsOf(const std::string& csv) {
  const auto rows = rowsOf(csv);
  ClassCounts counts{};
  for (int c = 1; c <= ClassCount; ++c) counts[static_cast<std::size_t>(c - 1)] = std::stoi(rows.at(static_cast<std::size_t>(c)).at(12));
  return counts;
}

// The class counts of a batch row.
ClassCounts countsOf(const toolkit::RunOutput& row) {
  ClassCounts counts{};
  for (int c = 0; c < ClassCount; ++c) counts[static_cast<std::size_t>(c)] = static_cast<int>(row.measures.at(static_cast<std::size_t>(2 + c)));
  return counts;
}

}  // namespace

TEST(MeansimSession, AddedRunsPoolTheirMeansAndRepeatGivesTheWholePictureAgain) {
  const Population bell = {0.1, 0.2, 0.4, 0.2, 0.1};
  const toolkit::RunSeeds seeds(2026);
  RecordingView view;
  Session session(view);
  session.setScales(true, false);
  session.frameCharts();
  session.setSeeds(seeds);
  EXPECT_FALSE(session.canAddSamples());  // nothing shown yet
  EXPECT_FALSE(session.beginAdding());
  session.chooseSampleSize(itemOf(SampleSizes, 5));
  session.chooseRepetitions(0);
  session.setPopulation(bell);
  session.run();
  ASSERT_TRUE(session.canAddSamples());
  session.chooseRepetitions(1);
  session.addSamples();
  session.chooseRepetitions(0);
  session.addSamples();

  // Runs 2 and 3 of the master seed, added to run 1: the counter, the chart,
  // the statistics and the data count all 700 samples.
  const std::uint64_t s1 = seeds.seedOfRun(1), s2 = seeds.seedOfRun(2), s3 = seeds.seedOfRun(3);
  ASSERT_TRUE(session.picture());
  EXPECT_EQ(session.picture()->seed, s1);
  EXPECT_EQ(session.picture()->added, (std::vector<AddedRun>{{s2, 500}, {s3, 100}}));
  EXPECT_EQ(session.lastSeed(), s3);
  EXPECT_EQ(session.runs().runsBegun(), 3);
  EXPECT_EQ(session.samplesShown(), 700);
  EXPECT_EQ(view.counter.back(), 700);
  EXPECT_EQ(session.shownSamples(), 700);
  EXPECT_EQ(session.means().count(), 700);
  EXPECT_EQ(view.ends, 3);

  // Class by class, the batch rows of the three seeds pooled.
  const toolkit::RunOutput rows[] = {batchRun({6, 0, bell}, 1, s1), batchRun({6, 1, bell}, 2, s2),
                                     batchRun({6, 0, bell}, 3, s3)};
  ClassCounts pooled{};
  for (const auto& row : rows)
    for (std::size_t c = 0; c < pooled.size(); ++c) pooled[c] += countsOf(row)[c];
  EXPECT_EQ(session.shownClassCounts(), pooled);
  const std::string csv = session.lastRunCsv();
  EXPECT_EQ(countsOf(csv), pooled);
  EXPECT_EQ(rowsOf(csv).at(1).at(0), std::to_string(s1));
  EXPECT_EQ(rowsOf(csv).at(1).at(3), "700");
  EXPECT_NE(csv.find("\"" + std::to_string(s2) + ":500," + std::to_string(s3) + ":100\"\n"), std::string::npos) << csv;
  const double mean = (100 * rows[0].measures[0] + 500 * rows[1].measures[0] + 100 * rows[2].measures[0]) / 700;
  EXPECT_NEAR(session.means().mean(), mean, 1e-9);

  // Repeat, from other choices: the same picture, counts and statistics line,
  // with no new run number and one end line.
  const std::string line = session.statisticsLine();
  std::vector<std::uint32_t> charts[3];
  for (int i = 0; i < 3; ++i) charts[i] = pixels(view.charts[i]);
  session.chooseSampleSize(0);
  session.setPopulation(PopulationTable);
  EXPECT_FALSE(session.canAddSamples());
  session.run(RunStart::Repeat);
  EXPECT_EQ(session.lastRunCsv(), csv);
  EXPECT_EQ(session.statisticsLine(), line);
  EXPECT_EQ(session.samplesShown(), 700);
  EXPECT_EQ(session.sampleSizeItem(), itemOf(SampleSizes, 5));
  EXPECT_EQ(session.repetitionItem(), 0);  // the last run's
  EXPECT_EQ(session.population(), bell);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pixels(view.charts[i]), charts[i]) << i;
  EXPECT_EQ(session.runs().runsBegun(), 3);
  EXPECT_EQ(session.lastSeed(), s3);
  EXPECT_EQ(view.ends, 4);
  EXPECT_TRUE(session.canAddSamples());

  // The picture taken a step at a time is the same: 700 steps, then its end.
  RecordingView steppedView;
  Session stepped(steppedView);
  stepped.setScales(true, false);
  stepped.frameCharts();
  stepped.setSeeds(seeds);
  stepped.chooseSampleSize(itemOf(SampleSizes, 5));
  stepped.chooseRepetitions(0);
  stepped.setPopulation(bell);
  stepped.run();
  stepped.chooseRepetitions(1);
  stepped.addSamples();
  stepped.chooseRepetitions(0);
  stepped.addSamples();
  ASSERT_TRUE(stepped.begin(RunStart::Repeat));
  int steps = 1;
  while (stepped.step()) {
    EXPECT_EQ(stepped.runSamples(), steps);
    EXPECT_FALSE(stepped.finished());
    ++steps;
  }
  EXPECT_EQ(steps, 700);
  EXPECT_TRUE(stepped.finished());
  stepped.finish();
  EXPECT_EQ(stepped.lastRunCsv(), csv);
  // The counter went 1, 2, ... 700 across the three runs.
  std::vector<int> upTo700(700);
  for (int i = 0; i < 700; ++i) upTo700[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(std::vector<int>(steppedView.counter.end() - 700, steppedView.counter.end()), upTo700);
}

TEST(MeansimSession, SamplesAreAddedOnlyToAWholePictureStillShownOfTheChosenSizeAndPopulation) {
  SeededSession seeded(12);
  Session& session = seeded.session;
  session.chooseRepetitions(0);
  session.run();
  ASSERT_TRUE(session.canAddSamples());

  session.chooseSampleSize(0);  // another size chosen
  EXPECT_FALSE(session.canAddSamples());
  EXPECT_FALSE(session.beginAdding());
  EXPECT_FALSE(session.running());
  session.chooseSampleSize(1);
  EXPECT_TRUE(session.canAddSamples());

  session.setPopulation({0.2, 0.2, 0.2, 0.2, 0.2});  // the picture cleared...
  EXPECT_FALSE(session.canAddSamples());
  session.setPopulation(PopulationTable);  // ...stays cleared
  EXPECT_FALSE(session.canAddSamples());
  EXPECT_FALSE(session.lastRunCsv().empty());  // and stays what Save data writes

  // An added run stopped short: its samples are in the data, the picture
  // takes no more, and Repeat gives it whole.
  session.run();
  ASSERT_TRUE(session.beginAdding());
  EXPECT_FALSE(session.canAddSamples());  // during a run
  for (int i = 0; i < 30; ++i) session.step();
  EXPECT_EQ(session.runSamples(), 130);
  session.stop();
  EXPECT_EQ(session.samplesShown(), 130);
  EXPECT_EQ(rowsOf(session.lastRunCsv()).at(1).at(3), "130");
  EXPECT_FALSE(session.canAddSamples());
  session.run(RunStart::Repeat);
  EXPECT_EQ(session.samplesShown(), 200);
  EXPECT_TRUE(session.canAddSamples());

  // At most MaxAddedRuns runs are added to a picture: a link carries them all.
  while (session.canAddSamples()) session.addSamples();
  EXPECT_EQ(session.picture()->added.size(), static_cast<std::size_t>(MaxAddedRuns));
  EXPECT_EQ(session.samplesShown(), 100 * (MaxAddedRuns + 1));
  const Link link = Session::readLink(session.linkToLastRun("en", toolkit::Speed::Normal));
  EXPECT_TRUE(link.refusals.empty());
  EXPECT_EQ(link.added, session.picture()->added);
}

TEST(MeansimSession, ALinkToAPictureGivesItAgainWithItsAddedRuns) {
  SeededSession seeded(77);
  Session& session = seeded.session;
  session.chooseSampleSize(itemOf(SampleSizes, 1));
  session.chooseRepetitions(0);
  session.run();
  session.run();  // run 2 begins the picture
  session.chooseRepetitions(2);
  session.addSamples();
  const std::uint64_t first = toolkit::RunSeeds(77).seedOfRun(2), added = toolkit::RunSeeds(77).seedOfRun(3);
  const std::string query = session.linkToLastRun("en", toolkit::Speed::NoPauses);
  EXPECT_EQ(query, "lang=en&seed=" + std::to_string(first) + "&n=1&R=100&add=" + std::to_string(added) +
                       ":1000&speed=nopauses&start=1");

  const Link link = Session::readLink(query);
  ASSERT_TRUE(link.refusals.empty());
  RecordingView againView;
  Session again(againView);
  again.frameCharts();
  again.applyLink(link);
  again.run();
  EXPECT_EQ(again.lastRunCsv(), session.lastRunCsv());
  EXPECT_EQ(again.samplesShown(), 1100);
  EXPECT_EQ(againView.ends, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pixels(againView.charts[i]), pixels(seeded.view.charts[i])) << i;
  // The next run is a picture afresh.
  again.run();
  EXPECT_EQ(again.samplesShown(), 100);
  EXPECT_TRUE(again.picture()->added.empty());

  // Other settings chosen before the first run: the link's added runs do not follow it.
  RecordingView otherView;
  Session other(otherView);
  other.frameCharts();
  other.applyLink(link);
  other.chooseSampleSize(0);
  other.run();
  EXPECT_EQ(other.samplesShown(), 100);
  EXPECT_TRUE(other.picture()->added.empty());
}

TEST(MeansimSession, ALinksAddedRunsAreCheckedAndRefusedByName) {
  const std::string allowed = "SEED:R,... of up to 50 runs, R 100|500|1000|2000";
  std::string many, tooMany;
  for (int i = 0; i < 51; ++i) (i < 50 ? many : tooMany) += std::to_string(i) + ":100,";
  tooMany = many + tooMany;
  many.pop_back();
  tooMany.pop_back();
  struct Case {
    std::string query;
    bool refused;
  };
  const Case cases[] = {
      {"add=5:100", false},
      {"add=0:2000,999999999999999:500", false},
      {"add=007:0100", false},  // leading zeros, as n takes them
      {"add=" + many, false},
      {"add=" + tooMany, true},
      {"add=", true},
      {"add=5", true},
      {"add=5:300", true},
      {"add=5:100,", true},
      {"add=5:100,,6:100", true},
      {"add=1234567890123456:100", true},
      {"add=-5:100", true},
      {"add=5:100:100", true},
      {"add=a:100", true},
  };
  for (const Case& c : cases) {
    const Link link = Session::readLink(c.query);
    if (c.refused) {
      ASSERT_EQ(link.refusals.size(), 1u) << c.query;
      EXPECT_EQ(link.refusals[0].allowed, allowed) << c.query;
      EXPECT_FALSE(link.added) << c.query;
    } else {
      EXPECT_TRUE(link.refusals.empty()) << c.query;
      EXPECT_TRUE(link.added) << c.query;
    }
  }
  EXPECT_EQ(Session::readLink("add=007:0100").added, (std::vector<AddedRun>{{7, 100}}));
}
