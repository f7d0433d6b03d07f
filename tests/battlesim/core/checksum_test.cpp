#include <gtest/gtest.h>

#include "battlesim/core/battle.h"
#include "tests/common/checksum.h"

using namespace battlesim;

namespace {

struct Summing : BattleHooks {
  Checksum sum;
  void drawShot(int side, int slot) override { sum.add(side).add(slot); }
  void drawHit(int side, int slot) override { sum.add(side).add(slot); }
  void drawChartSegment(int side, BoardPoint from, BoardPoint to) override {
    sum.add(side).add(from.x).add(from.y).add(to.x).add(to.y);
  }
  void showFinal(const PerSide<int>& live, int finalRound) override {
    sum.add(live[Left]).add(live[Right]).add(finalRound);
  }
};

}  // namespace

// Battles of fixed draws give the same results on every build; the hit
// probabilities are ones whose comparisons sit close to the draws.
TEST(BattleResults, FixedBattlesGiveTheirKnownChecksum) {
  Summing hooks;
  const struct { int left, right; double pLeft, pRight; } cases[] = {
      {100, 50, 0.1, 0.1},
      {37, 81, 0.3, 0.07},
      {1, 1, 0.00000001, 1},
      {100, 100, 1.0 / 3, 2.0 / 3}};
  for (const auto& c : cases) {
    RunParameters parameters;
    parameters.initialStrength = {{c.left, c.right}};
    parameters.hitProbability = {{c.pLeft, c.pRight}};
    FixedSource source(7 + static_cast<std::uint64_t>(c.left));
    Battle<FixedSource> battle(source, parameters, hooks);
    ASSERT_TRUE(battle.start());
  }
  EXPECT_EQ(hooks.sum.value(), 13684501434764743628ull);
}
