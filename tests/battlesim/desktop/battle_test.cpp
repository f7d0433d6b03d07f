#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <random>

#include "tests/battlesim/desktop/fixtures.h"
#include "toolkit/core/random.h"

using namespace battlesim;
using namespace battlesim::testing;
using namespace toolkit;

// A shot takes three draws of the battle's source: the shooter, the hit test
// and the victim. The hit's burst on the board takes none of them.
TEST(Battle, OneShotDrawsShooterThenHitTestThenVictim) {
  Board b;
  b.parameters = params(1, 1, 0.5, 0.5);
  ScriptedSource source;
  source.addInteger(0).addReal(0.25).addInteger(0);  // Left 1 fires, hits, Right 1 falls
  Recorder rec(&b.field);
  Battle<ScriptedSource> battle(source, b.parameters, rec);
  EXPECT_TRUE(battle.start());
  EXPECT_EQ(source.reseeds(), 1);
  EXPECT_EQ(source.remaining(), 0u);
  EXPECT_EQ(source.bounds(), (std::deque<int>{2, 1}));
  EXPECT_EQ(rec.shots, (std::vector<Shot>{{1, Left, 1}}));
  EXPECT_EQ(rec.hits, (std::vector<Shot>{{1, Right, 1}}));
  EXPECT_EQ(rec.segments, (std::vector<Segment>{{Left, {50, 678}, {75, 678}},
                                                {Right, {50, 678}, {75, 680}}}));
  EXPECT_EQ(battle.finalRound, 1);
  EXPECT_EQ(rec.finalStrength, (PerSide<int>{{1, 0}}));
  // The final strengths in white on the N(final) row, the final round in yellow below.
  EXPECT_TRUE(showsText(imageOf(b.canvas), {720, 160}, QStringLiteral("1"), 12, clWhite));
  EXPECT_TRUE(showsText(imageOf(b.canvas), {820, 160}, QStringLiteral("0"), 12, clWhite));
  EXPECT_TRUE(showsText(imageOf(b.canvas), {680, 280}, QStringLiteral("Final Round:1"), 12, clYellow));
  EXPECT_EQ(b.canvas.font.color, clYellow);
  // The chart: Left level at strength 1; Right, drawn after it from the same
  // point, down to the bottom edge.
  EXPECT_EQ(b.canvas.pixel(50, 678), clMaroon);
  for (int x = 57; x < 75; ++x) EXPECT_EQ(b.canvas.pixel(x, 678), clNavy) << x;
  EXPECT_EQ(b.canvas.pixel(75, 678), clBlack);  // the segment stops short of the tick
  EXPECT_EQ(b.canvas.pixel(74, 680), clMaroon);
  // The fallen Right soldier is wiped, the Left survivor stands.
  EXPECT_EQ(b.canvas.pixel(400, 42), clGreen);
  EXPECT_EQ(b.canvas.pixel(198, 42), clNavy);
}

// The shooter is drawn among the round's soldiers who have not fired yet
// (Left's, then Right's), and the last of them takes the entry of the one
// who fired; a draw equal to the hit probability misses.
TEST(Battle, ShootersAreDrawnAmongThoseWhoHaveNotFiredAndADrawEqualToTheProbabilityMisses) {
  const RunParameters p = params(2, 1, 0.5, 0.5);
  ScriptedSource source;
  // Round 1, waiting [L1 L2 R1]: L1 misses at u = p; [R1 L2]: R1 misses; [L2]: L2 misses.
  source.addInteger(0).addReal(0.5).addInteger(0).addReal(0.7).addInteger(0).addReal(0.9);
  // Round 2, waiting [L1 L2 R1]: R1 hits Left's entry 1 (L2), who leaves the
  // waiting [L1 L2]; L1 hits Right 1.
  source.addInteger(2).addReal(0.4999).addInteger(1);
  source.addInteger(0).addReal(0.1).addInteger(0);
  Recorder rec;
  Battle<ScriptedSource> battle(source, p, rec);
  battle.start();
  EXPECT_EQ(source.remaining(), 0u);
  EXPECT_EQ(source.bounds(), (std::deque<int>{3, 2, 1, 3, 2, 1, 1}));
  EXPECT_EQ(rec.shots, (std::vector<Shot>{{1, Left, 1}, {1, Right, 1}, {1, Left, 2},
                                          {2, Right, 1}, {2, Left, 1}}));
  EXPECT_EQ(rec.hits, (std::vector<Shot>{{2, Left, 2}, {2, Right, 1}}));
  EXPECT_EQ(rec.segments,
            (std::vector<Segment>{{Left, {50, 676}, {75, 676}}, {Right, {50, 678}, {75, 678}},
                                  {Left, {75, 676}, {100, 678}}, {Right, {75, 678}, {100, 680}}}));
  EXPECT_EQ(battle.finalRound, 2);
}

// The victim is the drawn entry among the other side's standing soldiers,
// fired or not, and that side's last standing one takes its entry; the
// shooters' list and the victims' lists change independently.
TEST(Battle, VictimsAreDrawnAmongTheOtherSidesStandingSoldiers) {
  const RunParameters p = params(3, 3, 1, 1);
  ScriptedSource source;
  // Waiting [L1 L2 L3 R1 R2 R3]: L1 fires; [R3 L2 L3 R1 R2]; Right's entry 1 = R2 falls.
  source.addInteger(0).addReal(0).addInteger(1);
  // [R3 L2 L3 R1]: R1 fires; Left's entry 0 = L1 falls (it has fired); Left is [L3 L2].
  source.addInteger(3).addReal(0).addInteger(0);
  // [R3 L2 L3]: L2 fires; Right [R1 R3]'s entry 1 = R3 falls and leaves the waiting.
  source.addInteger(1).addReal(0).addInteger(1);
  // [L3]: L3 fires; R1 falls.
  source.addInteger(0).addReal(0).addInteger(0);
  Recorder rec;
  Battle<ScriptedSource> battle(source, p, rec);
  battle.start();
  EXPECT_EQ(source.remaining(), 0u);
  EXPECT_EQ(source.bounds(), (std::deque<int>{6, 3, 4, 3, 3, 2, 1, 1}));
  EXPECT_EQ(rec.shots, (std::vector<Shot>{{1, Left, 1}, {1, Right, 1}, {1, Left, 2}, {1, Left, 3}}));
  EXPECT_EQ(rec.hits, (std::vector<Shot>{{1, Right, 2}, {1, Left, 1}, {1, Right, 3}, {1, Right, 1}}));
  EXPECT_EQ(rec.finalStrength, (PerSide<int>{{2, 0}}));
  EXPECT_EQ(battle.finalRound, 1);
}

// A soldier felled before firing does not fire in that round: it leaves the
// waiting at once, and the round ends when the rest have fired.
TEST(Battle, ASoldierFelledBeforeFiringDoesNotFireThatRound) {
  const RunParameters p = params(1, 3, 1, 0.5);
  ScriptedSource source;
  // Round 1, waiting [L1 R1 R2 R3]: R3 misses; [L1 R1 R2]: L1 fells R1, who
  // has not fired; [R2]: R2 misses, and the round is over.
  source.addInteger(3).addReal(0.9);
  source.addInteger(0).addReal(0).addInteger(0);
  source.addInteger(0).addReal(0.9);
  // Round 2, Right is [R3 R2], waiting [L1 R3 R2]: L1 fells R3; [R2]: R2 misses.
  source.addInteger(0).addReal(0).addInteger(0).addInteger(0).addReal(0.9);
  // Round 3: L1 fells R2.
  source.addInteger(0).addReal(0).addInteger(0);
  Recorder rec;
  Battle<ScriptedSource> battle(source, p, rec);
  battle.start();
  EXPECT_EQ(source.remaining(), 0u);
  EXPECT_EQ(source.bounds(), (std::deque<int>{4, 3, 3, 1, 3, 2, 1, 2, 1}));
  EXPECT_EQ(rec.shots, (std::vector<Shot>{{1, Right, 3}, {1, Left, 1}, {1, Right, 2},
                                          {2, Left, 1}, {2, Right, 2}, {3, Left, 1}}));
  EXPECT_EQ(rec.hits, (std::vector<Shot>{{1, Right, 1}, {2, Right, 3}, {3, Right, 2}}));
  EXPECT_EQ(battle.finalRound, 3);
}

// Every order of a round is as likely as any other: the first round of two
// against one, where nobody falls, over many clock-seeded battles.
TEST(Battle, EveryFiringOrderOfARoundIsEquallyLikely) {
  struct FirstRound : BattleHooks {
    struct Over {};
    std::vector<std::pair<int, int>> order;
    void drawShot(int side, int slot) override { order.emplace_back(side, slot); }
    void roundEnded(int, const PerSide<int>&) override { throw Over{}; }
  };
  const RunParameters p = params(2, 1, 0, 1e-300);
  UniformSource source;
  std::map<std::vector<std::pair<int, int>>, int> seen;
  const int battles = 6000;
  for (int b = 0; b < battles; ++b) {
    FirstRound hooks;
    Battle<UniformSource, BattleHooks> battle(source, p, hooks);
    EXPECT_THROW(battle.start(), FirstRound::Over);
    ASSERT_EQ(hooks.order.size(), 3u);
    ++seen[hooks.order];
  }
  ASSERT_EQ(seen.size(), 6u);
  // Each order about 1000 times (sd 29).
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, battles / 6, 180);
}

TEST(Battle, ChartStartsAtTheInitialStrength) {
  Board b;
  b.parameters = params(100, 1, 1, 0);
  ScriptedSource source;
  source.addInteger(0).addReal(0.999).addInteger(0);  // Left 1 hits even at u just below 1
  Recorder rec(&b.field);
  Battle<ScriptedSource> battle(source, b.parameters, rec);
  battle.start();
  EXPECT_EQ(rec.segments, (std::vector<Segment>{{Left, {50, 480}, {75, 480}},
                                                {Right, {50, 678}, {75, 680}}}));
  for (int x = 50; x < 75; ++x) EXPECT_EQ(b.canvas.pixel(x, 480), clNavy) << x;
  EXPECT_EQ(b.canvas.pixel(75, 480), clWhite);
  EXPECT_EQ(b.canvas.pixel(50, 678), clMaroon);
  EXPECT_EQ(b.canvas.pixel(74, 680), clMaroon);
  EXPECT_TRUE(showsText(imageOf(b.canvas), {720, 160}, QStringLiteral("100"), 12, clWhite));
}

TEST(Battle, StartDrawsTheFreshBoardThenBeepsThenAsks) {
  struct Order : BattleHooks {
    ScriptedSource* source = nullptr;
    QStringList events;
    bool answer = false;
    void drawBoard() override { events << QStringLiteral("board after %1 reseed").arg(source->reseeds()); }
    void beep() override { events << QStringLiteral("beep"); }
    bool confirmStart() override {
      events << QStringLiteral("question");
      return answer;
    }
    void drawShot(int, int) override { events << QStringLiteral("shot"); }
    void showFinal(const PerSide<int>&, int) override { events << QStringLiteral("final"); }
  };
  ScriptedSource source;
  Order hooks;
  hooks.source = &source;
  const RunParameters p = params(1, 1, 1, 1);
  Battle<ScriptedSource> battle(source, p, hooks);
  EXPECT_FALSE(battle.start());  // answered No: nothing more
  EXPECT_EQ(hooks.events, (QStringList{"board after 1 reseed", "beep", "question"}));
  hooks.events.clear();
  hooks.answer = true;
  source.addInteger(1).addReal(0).addInteger(0);
  EXPECT_TRUE(battle.start());
  EXPECT_EQ(hooks.events,
            (QStringList{"board after 2 reseed", "beep", "question", "shot", "final"}));
  EXPECT_EQ(battle.liveStrength, (PerSide<int>{{0, 1}}));
}

TEST(Battle, StartRefusesABattleInWhichNeitherSideCanHit) {
  ScriptedSource source;
  Recorder rec;
  const RunParameters p = params(10, 10, 0, 0);
  Battle<ScriptedSource> battle(source, p, rec);
  try {
    battle.start();
    ADD_FAILURE() << "started";
  } catch (const NeitherSideCanHit& e) {
    // The English of the window's message.
    EXPECT_EQ(QString::fromUtf8(e.what()), NeitherSideCanHitText);
  }
  EXPECT_EQ(rec.boards, 0);
  EXPECT_EQ(rec.questions, 0);
}

TEST(Battle, ProbabilityOneAlwaysHitsAndZeroNever) {
  UniformSource source;
  for (int run = 0; run < 40; ++run) {
    const bool leftSure = run % 2 == 0;
    const RunParameters p = params(1 + run * 7 % 100, 1 + run * 13 % 100, leftSure ? 1 : 0,
                                   leftSure ? 0 : 1);
    Recorder rec;
    Battle<UniformSource> battle(source, p, rec);
    battle.start();
    const int sure = leftSure ? Left : Right;
    const int shotsOfSure =
        int(std::count_if(rec.shots.begin(), rec.shots.end(), [&](const Shot& s) { return s.side == sure; }));
    EXPECT_EQ(int(rec.hits.size()), shotsOfSure) << run;
    for (const Shot& h : rec.hits) EXPECT_EQ(h.side, otherSide(sure)) << run;
    EXPECT_EQ(rec.finalStrength[sure], p.initialStrength[sure]) << run;
    EXPECT_EQ(rec.finalStrength[otherSide(sure)], 0) << run;
  }
}

TEST(Battle, RoundsPastTwentyAreFoughtButNotCharted) {
  UniformSource source;
  int longRuns = 0;
  for (int run = 0; run < 10; ++run) {
    const RunParameters p = params(100, 100, 0.02, 0.02);
    Recorder rec;
    Battle<UniformSource> battle(source, p, rec);
    battle.start();
    const int rounds = int(rec.strengthsAfterRound.size());
    EXPECT_EQ(battle.finalRound, rounds);
    EXPECT_EQ(rec.finalRound, rounds);
    if (rounds > 20) ++longRuns;
    ASSERT_EQ(int(rec.segments.size()), 2 * std::min(rounds, 20));
    PerSide<BoardPoint> from{{BoardPoint{50, 480}, BoardPoint{50, 480}}};
    for (std::size_t i = 0; i < rec.segments.size(); ++i) {
      const Segment& s = rec.segments[i];
      const int round = int(i) / 2 + 1;
      EXPECT_EQ(s.side, i % 2 == 0 ? Left : Right);
      EXPECT_EQ(s.from, from[s.side]);
      EXPECT_EQ(s.to, (BoardPoint{50 + 25 * round, 680 - 2 * rec.strengthsAfterRound[round - 1][s.side]}));
      EXPECT_LE(s.to.x, 550);
      from[s.side] = s.to;
    }
  }
  EXPECT_GT(longRuns, 0);
}

TEST(Battle, InvariantsHoldOverManyClockSeededBattles) {
  UniformSource source;
  const auto seed = std::random_device{}();
  std::mt19937 pick(seed);
  const double probabilities[] = {0, 1, 0.05, 0.1, 0.5, 0.9};
  for (int run = 0; run < 300; ++run) {
    RunParameters p;
    p.initialStrength = {{1 + int(pick() % 100), 1 + int(pick() % 100)}};
    do {
      for (int side = Left; side <= Right; ++side)
        p.hitProbability[side] = pick() % 2 ? probabilities[pick() % 6]
                                            : std::uniform_real_distribution<>(0.05, 1)(pick);
    } while (p.neitherSideCanHit());
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " run " << run);
    Recorder rec;
    Battle<UniformSource> battle(source, p, rec);
    battle.start();

    // Exactly one side is gone, and the counts agree with the hits.
    ASSERT_TRUE((rec.finalStrength[Left] == 0) != (rec.finalStrength[Right] == 0));
    std::map<int, int> fallen;
    for (const Shot& h : rec.hits) ++fallen[h.side];
    for (int side = Left; side <= Right; ++side)
      ASSERT_EQ(rec.finalStrength[side], p.initialStrength[side] - fallen[side]);

    // Round by round: strengths never rise; nobody fires twice in a round,
    // nor after falling; every survivor of a round that ran to its end has fired in it.
    std::set<std::pair<int, int>> dead;
    std::size_t next = 0;
    PerSide<int> before = p.initialStrength;
    const int rounds = int(rec.strengthsAfterRound.size());
    ASSERT_EQ(battle.finalRound, rounds);
    for (int round = 1; round <= rounds; ++round) {
      std::set<std::pair<int, int>> fired;
      for (; next < rec.events.size() && rec.events[next].second.round == round; ++next) {
        const auto& [kind, e] = rec.events[next];
        const auto who = std::pair(e.side, e.slot);
        ASSERT_FALSE(dead.count(who)) << (kind == 's' ? "a fallen soldier fired" : "hit twice");
        if (kind == 's')
          ASSERT_TRUE(fired.insert(who).second) << "fired twice in round " << round;
        else
          dead.insert(who);
      }
      const PerSide<int> after = rec.strengthsAfterRound[round - 1];
      for (int side = Left; side <= Right; ++side) ASSERT_LE(after[side], before[side]);
      if (round < rounds) {
        for (int side = Left; side <= Right; ++side)
          for (int slot = 1; slot <= p.initialStrength[side]; ++slot)
            if (!dead.count({side, slot})) ASSERT_TRUE(fired.count({side, slot})) << round;
      }
      before = after;
    }
    ASSERT_EQ(next, rec.events.size());
    ASSERT_EQ(before, rec.finalStrength);
  }
}
