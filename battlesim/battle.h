#pragma once
// The battle of one Start press: a fresh board, the confirmation, and then
// rounds in which every standing soldier fires once, in random order, until
// one side is gone. The battle reaches the screen only through BattleHooks;
// with the hooks doing nothing it runs headless.
#include <QPoint>
#include <array>
#include <stdexcept>

#include "battlesim/battlefield.h"
#include "battlesim/parameters.h"
#include "toolkit/errors.h"
#include "toolkit/numeric.h"

namespace battlesim {

// Shown when Start is pressed while neither side can hit.
inline const QString NeitherSideCanHitText =
    QStringLiteral("P(hit) of Left and Right are both 0: the battle would never end.");

template <class Source>
class BattleHooks {
 public:
  virtual ~BattleHooks() = default;
  virtual void drawBoard() {}
  virtual void beep() {}
  // Whether the user wants the battle fought on the board just drawn.
  virtual bool confirmStart() { return true; }
  virtual void drawShot(int /*side*/, int /*slot*/) {}
  // The burst of a hit draws from the battle's own random source.
  virtual void drawHit(int /*side*/, int /*slot*/, Source& /*source*/) {}
  virtual void drawChartSegment(int /*side*/, QPoint /*from*/, QPoint /*to*/) {}
  // Every round's end, charted or not.
  virtual void roundEnded(int /*round*/, const PerSide<int>& /*liveStrength*/) {}
  virtual void showFinal(const PerSide<int>& /*liveStrength*/, int /*finalRound*/) {}
};

// The hooks that show the battle on a battlefield.
template <class Source>
class BattlefieldHooks : public BattleHooks<Source> {
 public:
  explicit BattlefieldHooks(Battlefield& field) : field_(field) {}
  void drawBoard() override { field_.DrawBoard(); }
  void drawShot(int side, int slot) override { field_.DrawShot(side, slot); }
  void drawHit(int side, int slot, Source& source) override { field_.DrawHit(side, slot, source); }
  void drawChartSegment(int side, QPoint from, QPoint to) override {
    field_.DrawChartSegment(side, from, to);
  }
  void showFinal(const PerSide<int>& live, int finalRound) override {
    field_.DrawFinalTexts(live, finalRound);
  }

 private:
  Battlefield& field_;
};

template <class Source>
class Battle {
 public:
  static constexpr int Capacity = 200;  // two sides of at most 100

  Battle(Source& source, const RunParameters& parameters, BattleHooks<Source>& hooks)
      : source_(source), parameters_(parameters), hooks_(hooks) {}

  PerSide<int> LiveStrength{};
  int FinalRound = 0;

  // The whole Start press. Returns whether the battle was fought.
  bool Start() {
    // Neither side could ever fall: such a battle is refused.
    if (parameters_.neitherSideCanHit()) throw toolkit::Error(NeitherSideCanHitText);
    PrepareBattle();
    hooks_.beep();
    if (!hooks_.confirmStart()) return false;
    BattleRun();
    return true;
  }

  void PrepareBattle() {
    source_.reseed();
    for (int side = Left; side <= Right; ++side) {
      const int n = parameters_.InitialStrength[side];
      if (n < 1 || n > Capacity / 2) throw std::out_of_range("strength outside 1..100");
      LiveStrength[side] = n;
    }
    hooks_.drawBoard();
  }

  void BattleRun() {
    const Frame c = ChartFrame;
    const double RoundStep = (c.right - c.left) / 20.0;
    const double SoldierStep = (c.bottom - c.top) / 100.0;
    auto chartY = [&](int strength) {
      return c.bottom - toolkit::roundHalfEven(SoldierStep * strength);
    };
    PerSide<QPoint> ChartPoint, SegmentEnd;
    for (int i = Left; i <= Right; ++i) ChartPoint[i] = QPoint(c.left, chartY(LiveStrength[i]));

    // Entries 1..LiveStrength[1] are the standing Left soldiers, the rest the
    // standing Right ones, each side in increasing slot order; entry 0 is unused.
    std::array<int, Capacity + 1> SoldierSlots{};
    std::array<bool, Capacity + 1> HasFired{};
    int LiveTotal = LiveStrength[Left] + LiveStrength[Right];
    for (int k = 1; k <= LiveStrength[Left]; ++k) SoldierSlots[k] = k;
    for (int k = 1; k <= LiveStrength[Right]; ++k) SoldierSlots[LiveStrength[Left] + k] = k;

    bool BattleOver = false;
    int RoundNumber = 0;
    while (!BattleOver) {
      ++RoundNumber;
      for (int k = 1; k <= LiveTotal; ++k) HasFired[k] = false;
      // The soldiers among entries 1..LiveTotal who have not fired yet,
      // kept as the list changes instead of counted after every draw.
      int unfired = LiveTotal;
      for (;;) {
        const int k = source_.integer(LiveTotal) + 1;
        if (!HasFired[k]) {
          HasFired[k] = true;
          --unfired;
          const int s = k <= LiveStrength[Left] ? Left : Right;
          hooks_.drawShot(s, SoldierSlots[k]);
          const double u = source_.real();
          if (u < parameters_.HitProbability[s]) {
            const int t = otherSide(s);
            // Any standing soldier of the other side, fired or not.
            int j = source_.integer(LiveStrength[t]) + 1;
            if (t == Right) j += LiveStrength[Left];
            hooks_.drawHit(t, SoldierSlots[j], source_);
            if (!HasFired[j]) --unfired;
            // Every soldier behind the fallen one moves down with its own flag.
            for (int e = j; e < LiveTotal; ++e) {
              SoldierSlots[e] = SoldierSlots[e + 1];
              HasFired[e] = HasFired[e + 1];
            }
            --LiveStrength[t];
            --LiveTotal;
          }
        }
        // A round ends when everyone standing has fired, or at once when a side is gone.
        if (LiveStrength[Left] == 0 || LiveStrength[Right] == 0) break;
        if (unfired == 0) break;
      }
      if (LiveStrength[Left] == 0 || LiveStrength[Right] == 0) BattleOver = true;
      if (RoundNumber > 1)
        for (int i = Left; i <= Right; ++i) ChartPoint[i] = SegmentEnd[i];
      for (int i = Left; i <= Right; ++i) {
        SegmentEnd[i] = QPoint(toolkit::roundHalfEven(RoundStep) * RoundNumber + c.left,
                               chartY(LiveStrength[i]));
        // The chart holds 20 rounds; later rounds are fought but not charted.
        if (RoundNumber <= 20) hooks_.drawChartSegment(i, ChartPoint[i], SegmentEnd[i]);
      }
      hooks_.roundEnded(RoundNumber, LiveStrength);
    }
    FinalRound = RoundNumber;
    hooks_.showFinal(LiveStrength, FinalRound);
  }

 private:
  Source& source_;
  const RunParameters& parameters_;
  BattleHooks<Source>& hooks_;
};

}  // namespace battlesim
