// The battle a step at a time, and battlesim's session: what the desktop
// window and a page drive alike. Built natively and to WebAssembly.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "battlesim/core/batch.h"
#include "battlesim/core/battle.h"
#include "battlesim/core/battlefield.h"
#include "battlesim/core/session.h"
#include "tests/battlesim/core/scripted_answers.h"
#include "tests/toolkit/core/scene.h"
#include "toolkit/core/batch.h"
#include "toolkit/core/error.h"
#include "toolkit/core/random.h"

using namespace battlesim;
using namespace toolkit;
using std::chrono::milliseconds;

namespace {

constexpr int Width = 1000, Height = 760;

// Every hook call of a battle, in order, as text.
struct RecordingHooks : BattleHooks {
  std::vector<std::string> calls;
  bool answer = true;
  void drawBoard() override { calls.push_back("board"); }
  void beep() override { calls.push_back("beep"); }
  bool confirmStart() override {
    calls.push_back("question");
    return answer;
  }
  void drawShot(int side, int slot) override { add("shot", side, slot); }
  void drawHit(int side, int slot) override { add("hit", side, slot); }
  void drawChartSegment(int side, BoardPoint from, BoardPoint to) override {
    calls.push_back("segment " + std::to_string(side) + " " + std::to_string(from.x) + "," +
                    std::to_string(from.y) + "-" + std::to_string(to.x) + "," + std::to_string(to.y));
  }
  void roundEnded(int round, const PerSide<int>& live) override { add("round " + std::to_string(round), live[Left], live[Right]); }
  void showFinal(const PerSide<int>& live, int round) override {
    add("final " + std::to_string(round), live[Left], live[Right]);
  }
  void add(const std::string& what, int a, int b) {
    calls.push_back(what + " " + std::to_string(a) + " " + std::to_string(b));
  }
};

// The platform's side: a canvas as large as the window, the forecasts asked
// for (fought when the test says so).
struct View : SessionView {
  Canvas canvas{Width, Height, clWindow};
  int beeps = 0;
  std::vector<std::tuple<RunParameters, std::uint64_t, std::uint64_t>> forecasts;
  Canvas& boardCanvas() override { return canvas; }
  Size outerSize() override { return {Width, Height}; }
  void beep() override { ++beeps; }
  void fightForecast(const RunParameters& p, std::uint64_t seed, std::uint64_t request) override {
    forecasts.emplace_back(p, seed, request);
  }
};

// Text as boxes, the same on every platform, for the whole of a test.
struct BoxedText {
  scene::BoxText boxes;
  BoxedText() { setTextRenderer(&boxes); }
  ~BoxedText() { setTextRenderer(nullptr); }
};

using Pixels = std::shared_ptr<const Surface::Pixels>;

// A battle of the session answered yes and fought step by step: each step's
// pause and the picture held during it.
struct Fought {
  std::vector<std::pair<milliseconds, Pixels>> pauses;
};
Fought fight(Session& session, View& view, bool keepPictures = false) {
  Fought f;
  session.answer(true);
  while (session.step())
    f.pauses.emplace_back(session.stepPause(), keepPictures ? view.canvas.share() : nullptr);
  session.finish();
  return f;
}

RunParameters params(int left, int right, double pLeft, double pRight, bool slowDown) {
  return values(left, right, pLeft, pRight, slowDown);
}

}  // namespace

// Whoever drives a battle, a step at a time or in one call, it makes the same
// hook calls in the same order, and leaves the source where the other leaves it.
TEST(BattleSteps, StepByStepIsTheWholeBattle) {
  const RunParameters cases[] = {params(100, 50, 0.1, 0.1, true), params(1, 100, 1, 0.01, false),
                                 params(37, 64, 0.35, 0.05, true), params(20, 3, 0, 0.3, false),
                                 params(100, 99, 1, 1, true), params(100, 100, 0.02, 0.03, false)};
  for (const RunParameters& p : cases)
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(::testing::Message() << p.initialStrength[Left] << " v "
                                        << p.initialStrength[Right] << " seed " << seed);
      UniformSource wholeSource = UniformSource::forRun(seed);
      RecordingHooks whole;
      Battle<UniformSource> a(wholeSource, p, whole);
      ASSERT_TRUE(a.start());

      UniformSource steppedSource = UniformSource::forRun(seed);
      RecordingHooks stepped;
      Battle<UniformSource> b(steppedSource, p, stepped);
      b.begin();
      ASSERT_TRUE(stepped.confirmStart());
      int steps = 1;
      while (b.step()) ++steps;
      b.finish();

      EXPECT_EQ(stepped.calls, whole.calls);
      EXPECT_EQ(b.liveStrength, a.liveStrength);
      EXPECT_EQ(b.finalRound, a.finalRound);
      // One step per shot.
      EXPECT_EQ(steps, std::count_if(whole.calls.begin(), whole.calls.end(),
                                     [](const std::string& c) { return c.starts_with("shot"); }));
      EXPECT_EQ(steppedSource.real(), wholeSource.real());
    }
}

// A battle given up between two steps hands the source its draws all the same.
TEST(BattleSteps, ABattleLeftAfterAStepHandsBackItsDraws) {
  ScriptedSource source;
  source.addInteger(0).addReal(0.9).addInteger(1).addReal(0.9);
  const RunParameters p = params(1, 1, 0.5, 0.5, false);
  RecordingHooks hooks;
  {
    Battle<ScriptedSource> battle(source, p, hooks);
    battle.begin();
    EXPECT_TRUE(battle.step());
  }
  EXPECT_EQ(source.remaining(), 2u);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"board", "beep", "shot 1 1"}));
}

// A seeded battle through the session is the batch's battle on that seed,
// and Save data holds its rounds.
TEST(Session, ASeededBattleIsTheBatchsRow) {
  const BoxedText text;
  struct Case {
    RunParameters p;
    std::uint64_t seed;
  };
  for (const Case& c : {Case{params(100, 50, 0.1, 0.1, false), 7}, Case{params(30, 35, 0.3, 0.25, true), 12},
                        Case{params(1, 100, 1, 0.01, false), 1}, Case{params(9, 100, 0.2, 0.05, true), 4}}) {
    View view;
    Session session(view);
    session.parameters() = c.p;
    session.setSeeds(RunSeeds(c.seed));
    ASSERT_TRUE(session.start());
    EXPECT_EQ(session.pendingQuestion().kind, Question::Kind::Start);
    EXPECT_EQ(session.pendingQuestion().prompt, "Start this Run?");
    EXPECT_FALSE(session.step());  // nothing is fought before the answer
    fight(session, view);
    EXPECT_FALSE(session.running());
    ASSERT_EQ(session.lastSeed(), c.seed);  // run 1 of a master seed is the seed itself
    const auto& rounds = session.runs().lastRecord().strengthByRound;
    ASSERT_FALSE(rounds.empty());
    const PerSide<int> final = rounds.back();
    const std::string row = batchRun(c.p, 1, c.seed).rows;
    const std::string expected =
        csvRow({std::to_string(rounds.size()), std::to_string(final[Left]), std::to_string(final[Right])});
    EXPECT_NE(row.find(expected + (final[Left] > 0 ? ",left" : ",right")), std::string::npos) << row;
    const std::string csv = session.lastRunCsv();
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(rounds.size()) + 2);
    EXPECT_EQ(view.beeps, 1);
  }
}

// The session's steps hold the very pictures, for the very pauses, that the
// board's own shot and hit animations hold (which also wait a moment after a
// shot without the slow-down); and a battle stopped in any pause leaves the
// board as the animation stopped there leaves it: no flash, no burst.
TEST(Session, StepsHoldTheAnimationsPicturesAndAStopLeavesNoFlashOrBurst) {
  const BoxedText text;
  for (const bool slowDown : {true, false}) {
    SCOPED_TRACE(slowDown ? "slow" : "fast");
    const RunParameters p = params(12, 9, 0.3, 0.4, slowDown);
    const std::uint64_t seed = 5;
    // The battle with the animations' own pauses, recorded.
    struct Board {
      Canvas canvas{Width, Height, clWindow};
      RunParameters parameters;
      std::vector<std::pair<milliseconds, Pixels>> pauses;
      std::optional<std::size_t> stopAt;
      Battlefield field{canvas, parameters, [] { return Size{Width, Height}; },
                        [this](milliseconds d) {
                          if (stopAt && pauses.size() == *stopAt) throw std::runtime_error("stopped");
                          pauses.emplace_back(d, canvas.share());
                        }};
    };
    const auto animated = [&](std::optional<std::size_t> stopAt) {
      auto board = std::make_unique<Board>();
      board->parameters = p;
      board->stopAt = stopAt;
      board->field.startBursts(seed);
      BattlefieldHooks hooks(board->field);
      UniformSource source = UniformSource::forRun(seed);
      Battle<UniformSource> battle(source, board->parameters, hooks);
      try {
        battle.start();
      } catch (const std::runtime_error&) {
      }
      return board;
    };
    const auto whole = animated(std::nullopt);

    View view;
    Session session(view);
    session.parameters() = p;
    session.start(RunStart::WithSeed, seed);
    Fought f = fight(session, view, true);
    std::vector<std::pair<milliseconds, Pixels>> held;
    for (const auto& pause : f.pauses)
      if (pause.first > milliseconds(0)) held.push_back(pause);
    ASSERT_EQ(held.size(), whole->pauses.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
      EXPECT_EQ(held[i].first, whole->pauses[i].first) << i;
      ASSERT_TRUE(*held[i].second == *whole->pauses[i].second) << "pause " << i;
    }
    EXPECT_TRUE(*view.canvas.share() == *whole->canvas.share());
    if (!slowDown) {
      // Every shot ends a step, without a pause of its own.
      EXPECT_GT(f.pauses.size(), held.size());
    }

    for (std::size_t stopAt : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(5)}) {
      SCOPED_TRACE(::testing::Message() << "stopped in pause " << stopAt);
      const auto stopped = animated(stopAt);
      View v;
      Session s(v);
      s.parameters() = p;
      s.start(RunStart::WithSeed, seed);
      s.answer(true);
      std::size_t pauses = 0;
      while (s.step())
        if (s.stepPause() > milliseconds(0) && pauses++ == stopAt) break;
      s.stop();
      EXPECT_FALSE(s.battlefield().showing());
      EXPECT_TRUE(*v.canvas.share() == *stopped->canvas.share());
      EXPECT_EQ(s.lastSeed(), seed);  // a stopped battle is the last run
      EXPECT_TRUE(s.boardShowsLastRun());
    }
  }
}

// A page answers Start's question later, with its dialog: meanwhile the
// session stands still, and the battle is the one answered at once. A
// battle declined leaves the fresh board and takes no run's seed.
TEST(Session, AQuestionAnsweredLaterGivesTheSameBattle) {
  const BoxedText text;
  const RunParameters p = params(40, 30, 0.2, 0.25, false);
  View at;
  Session once(at);
  once.parameters() = p;
  once.setSeeds(RunSeeds(21));
  once.start();
  fight(once, at);

  View later;
  Session waiting(later);
  waiting.parameters() = p;
  waiting.setSeeds(RunSeeds(21));
  waiting.setTheory(true);
  waiting.start();  // declined: the next Start takes the same seed
  waiting.answer(false);
  EXPECT_FALSE(waiting.running());
  EXPECT_FALSE(waiting.lastSeed());
  EXPECT_EQ(waiting.runs().runsBegun(), 0);
  waiting.setTheory(false);  // the fresh board redrawn without the theory
  waiting.start();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(waiting.step());
  waiting.redrawChart();  // nothing to redraw while it asks
  EXPECT_TRUE(waiting.running());
  EXPECT_EQ(waiting.pendingQuestion().kind, Question::Kind::Start);
  fight(waiting, later);
  EXPECT_EQ(waiting.lastSeed(), once.lastSeed());
  EXPECT_EQ(waiting.runs().lastRecord().strengthByRound, once.runs().lastRecord().strengthByRound);
  EXPECT_TRUE(*later.canvas.share() == *at.canvas.share());
}

// The Change sequence through the session: each question waits for its
// answer, the values are stored as they pass, and it asks what the chain of
// input boxes asks; an answer that is no number ends it with its message.
TEST(Session, TheChangeSequenceWaitsForEachAnswer) {
  const std::vector<std::optional<std::string>> answers = {
      "0", "30", std::nullopt, "0.5", "0", "maybe", "y", "n", "20", "40", "0", "0.5", "n", "yes"};
  RunParameters direct = params(7, 8, 0.3, 0.4, true);
  ScriptedAnswers script{answers, {}};
  changeSequence(direct, script.ask());

  View view;
  Session session(view);
  session.parameters() = params(7, 8, 0.3, 0.4, true);
  session.change();
  std::vector<std::pair<std::string, std::string>> asked;
  for (const auto& a : answers) {
    const Question q = session.pendingQuestion();
    ASSERT_EQ(q.kind, Question::Kind::Input);
    asked.emplace_back(q.prompt, q.defaultText);
    EXPECT_FALSE(session.step());
    session.answer(a ? *a : q.defaultText);
  }
  EXPECT_EQ(session.pendingQuestion().kind, Question::Kind::None);
  EXPECT_EQ(asked, script.asked);
  EXPECT_EQ(session.parameters(), direct);
  EXPECT_EQ(session.parameters(), params(20, 40, 0, 0.5, false));

  session.change();
  session.answer("15");
  try {
    session.answer("x");
    ADD_FAILURE() << "no message";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "'x' は整数ではありません");
  }
  EXPECT_EQ(session.pendingQuestion().kind, Question::Kind::None);
  EXPECT_EQ(session.parameters().initialStrength, (PerSide<int>{{15, 40}}));
}

// Repeat fights the last battle again with its parameters, and takes no new
// run number; Run with seed fights the current parameters on the seed typed.
TEST(Session, RepeatAndRunWithSeed) {
  const BoxedText text;
  View view;
  Session session(view);
  EXPECT_FALSE(session.start(RunStart::Repeat));  // nothing to repeat
  session.setSeeds(RunSeeds(77));
  session.parameters() = params(12, 9, 0.3, 0.4, false);
  session.start();
  fight(session, view);
  const Pixels first = view.canvas.share();
  const RunParameters fought = session.parameters();
  const std::uint64_t seed = *session.lastSeed();
  EXPECT_EQ(seed, runSeed(77, 1));
  const std::string csv = session.lastRunCsv();

  session.parameters() = params(100, 100, 0.5, 0.5, true);
  ASSERT_TRUE(session.start(RunStart::Repeat));
  EXPECT_EQ(session.parameters(), fought);
  fight(session, view);
  EXPECT_EQ(session.lastSeed(), seed);
  EXPECT_EQ(session.runs().runsBegun(), 1);
  EXPECT_TRUE(*view.canvas.share() == *first);
  EXPECT_EQ(session.lastRunCsv(), csv);

  session.parameters() = params(50, 60, 0.1, 0.2, false);
  session.start(RunStart::WithSeed, 4242);
  fight(session, view);
  EXPECT_EQ(session.lastSeed(), 4242u);
  EXPECT_EQ(session.runs().runsBegun(), 1);
  const auto& rounds = session.runs().lastRecord().strengthByRound;
  const std::string row = batchRun(session.parameters(), 1, 4242).rows;
  EXPECT_NE(row.find("," + std::to_string(rounds.size()) + "," + std::to_string(rounds.back()[Left]) +
                     "," + std::to_string(rounds.back()[Right]) + ","),
            std::string::npos);
  // The next Start goes on with run 2 of the master seed.
  session.start();
  fight(session, view);
  EXPECT_EQ(session.lastSeed(), runSeed(77, 2));
}

// A battle in which neither side can hit is refused with the message the
// platform shows, and nothing is drawn.
TEST(Session, ABattleThatWouldNeverEndIsRefused) {
  View view;
  Session session(view);
  session.parameters() = params(10, 10, 0, 0, true);
  const Pixels blank = view.canvas.share();
  try {
    session.start();
    ADD_FAILURE() << "started";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), NeitherSideCanHitText);
  }
  EXPECT_FALSE(session.running());
  EXPECT_EQ(view.beeps, 0);
  EXPECT_TRUE(*view.canvas.share() == *blank);
  session.parameters().initialStrength[Left] = 0;
  session.parameters().hitProbability[Left] = 0.5;
  EXPECT_THROW(session.start(), std::out_of_range);
  EXPECT_FALSE(session.running());
}

// The chart's theory asks for its forecast with the board; a forecast that
// comes after the board has changed is dropped, and the one drawn last is
// drawn again at once for the same battle.
TEST(Session, TheForecastIsDrawnWhenItComesForTheBoardShown) {
  const BoxedText text;
  View view;
  Session session(view);
  session.setTheory(true);
  session.parameters() = params(20, 10, 0.3, 0.3, false);
  session.start(RunStart::WithSeed, 3);
  ASSERT_EQ(view.forecasts.size(), 1u);
  EXPECT_TRUE(session.forecastPending());
  const auto [p, seed, request] = view.forecasts[0];
  EXPECT_EQ(seed, 3u);
  fight(session, view);
  const Forecast forecast = forecastBattles(p, seed, 50);
  session.forecastReady(request + 1, forecast);  // not the one asked for
  EXPECT_TRUE(session.forecastPending());
  const Pixels before = view.canvas.share();
  session.forecastReady(request, forecast);
  EXPECT_FALSE(session.forecastPending());
  EXPECT_FALSE(*view.canvas.share() == *before);
  // The battle's lines stay on top of the mean: the chart's first point of each side.
  for (int side = Left; side <= Right; ++side) {
    const BoardPoint at = chartPointAt(0, p.initialStrength[side]);
    EXPECT_EQ(view.canvas.pixel(at.x, at.y), side == Left ? clNavy : clMaroon);
  }
  session.start(RunStart::Repeat);
  EXPECT_EQ(view.forecasts.size(), 1u);  // the same battle: drawn again at once
  EXPECT_FALSE(session.forecastPending());
}

// Links: the last battle's link gives it again, and a bad or unknown
// parameter is refused by name.
TEST(Session, LinksRoundTripAndBadOnesAreNamed) {
  View view;
  Session session(view);
  session.setSeeds(RunSeeds(5));
  session.parameters() = params(33, 44, 0.25, 0.00000001, false);
  session.setTheory(true);
  EXPECT_EQ(session.linkToLastRun("en", Speed::Normal),
            "lang=en&seed=5&left=33&right=44&pleft=0.25&pright=1e-8&slowdown=off&theory=1&start=1");
  session.start();
  session.answer(true);
  while (session.step()) {
  }
  session.finish();
  session.parameters() = params(1, 1, 1, 1, true);  // the link gives the battle fought
  session.setScales(true);
  const std::string query = session.linkToLastRun("ja", Speed::Double);
  EXPECT_EQ(query,
            "lang=ja&seed=" + std::to_string(*session.lastSeed()) +
                "&left=33&right=44&pleft=0.25&pright=1e-8&slowdown=off&speed=double&theory=1&scales=1&start=1");
  const Link link = Session::readLink("?" + query);
  EXPECT_TRUE(link.refusals.empty());
  EXPECT_EQ(link.common.lang, "ja");
  EXPECT_EQ(link.common.speed, Speed::Double);
  EXPECT_EQ(link.common.start, true);
  View otherView;
  Session other(otherView);
  other.applyLink(link);
  EXPECT_EQ(other.parameters(), params(33, 44, 0.25, 0.00000001, false));
  EXPECT_TRUE(other.theory());
  EXPECT_TRUE(other.scales());
  other.start();
  other.answer(true);
  while (other.step()) {
  }
  other.finish();
  EXPECT_EQ(other.lastSeed(), session.lastSeed());
  EXPECT_EQ(other.runs().lastRecord().strengthByRound, session.runs().lastRecord().strengthByRound);

  struct Case {
    const char* query;
    std::vector<LinkRefusal> refusals;
  };
  const Case cases[] = {
      {"left=0&right=101&pleft=2&pright=-0.1",
       {{"left=0", "1..100"}, {"right=101", "1..100"}, {"pleft=2", "0..1"}, {"pright=-0.1", "0..1"}}},
      {"slowdown=yes&theory=2&scales=on&seed=x&speed=fast",
       {{"seed=x", "0..999999999999999"}, {"slowdown=yes", "on|off"},
        {"speed=fast", "quarter|half|normal|double|quadruple|nopauses"}, {"theory=2", "1|0"},
        {"scales=on", "1|0"}}},
      {"pleft=0&pright=0&n=30", {{"pright=0", "0..1, above 0 while pleft is 0"}, {"n", "", true}}},
      {"left=050&pleft=0&pright=.5&slowdown=on", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const Link l = Session::readLink(c.query);
    EXPECT_EQ(l.refusals, c.refusals);
  }
  const Link good = Session::readLink("left=050&pleft=0&pright=.5&slowdown=on");
  EXPECT_EQ(good.left, 50);
  EXPECT_EQ(good.pLeft, 0.0);
  EXPECT_EQ(good.pRight, 0.5);
  EXPECT_EQ(good.slowDown, true);
}
