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

// Shown when Start is pressed while neither side can hit: the text as
// written, and as the interface language shows it.
inline const QString NeitherSideCanHitText = QStringLiteral(QT_TRANSLATE_NOOP(
    "battlesim", "P(hit) of Left and Right are both 0: the battle would never end."));
inline QString neitherSideCanHitMessage() {
  return QCoreApplication::translate("battlesim", qUtf8Printable(NeitherSideCanHitText));
}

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

// The hooks of a battle fought without a board: nothing is shown or asked,
// but every hit still takes its burst's draws, so that the battle of a seed
// is the same, draw for draw, with a board or without one.
template <class Source>
class HeadlessHooks : public BattleHooks<Source> {
 public:
  void drawHit(int /*side*/, int /*slot*/, Source& source) override {
    for (int i = 0; i < HitBurstStrokes; ++i) burstStrokeOffset(source);
  }
};

// The hooks that show the battle on a battlefield.
template <class Source>
class BattlefieldHooks : public BattleHooks<Source> {
 public:
  explicit BattlefieldHooks(Battlefield& field) : field_(field) {}
  void drawBoard() override { field_.drawBoard(); }
  void drawShot(int side, int slot) override { field_.drawShot(side, slot); }
  void drawHit(int side, int slot, Source& source) override { field_.drawHit(side, slot, source); }
  void drawChartSegment(int side, QPoint from, QPoint to) override {
    field_.drawChartSegment(side, from, to);
  }
  void showFinal(const PerSide<int>& live, int finalRound) override {
    field_.drawFinalTexts(live, finalRound);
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

  PerSide<int> liveStrength{};
  int finalRound = 0;

  // The whole Start press. Returns whether the battle was fought.
  bool start() {
    // Neither side could ever fall: such a battle is refused.
    if (parameters_.neitherSideCanHit()) throw toolkit::Error(neitherSideCanHitMessage());
    prepareBattle();
    hooks_.beep();
    if (!hooks_.confirmStart()) return false;
    fight();
    return true;
  }

  void prepareBattle() {
    source_.reseed();
    for (int side = Left; side <= Right; ++side) {
      const int n = parameters_.initialStrength[side];
      if (n < 1 || n > Capacity / 2) throw std::out_of_range("strength outside 1..100");
      liveStrength[side] = n;
    }
    hooks_.drawBoard();
  }

  void fight() {
    const Frame c = ChartFrame;
    const double roundStep = (c.right - c.left) / 20.0;
    const double soldierStep = (c.bottom - c.top) / 100.0;
    auto chartY = [&](int strength) {
      return c.bottom - toolkit::roundHalfEven(soldierStep * strength);
    };
    PerSide<QPoint> chartPoint, segmentEnd;
    for (int i = Left; i <= Right; ++i) chartPoint[i] = QPoint(c.left, chartY(liveStrength[i]));

    // Entries 1..liveStrength[1] are the standing Left soldiers, the rest the
    // standing Right ones, each side in increasing slot order; entry 0 is unused.
    std::array<int, Capacity + 1> soldierSlots{};
    std::array<bool, Capacity + 1> hasFired{};
    int liveTotal = liveStrength[Left] + liveStrength[Right];
    for (int k = 1; k <= liveStrength[Left]; ++k) soldierSlots[k] = k;
    for (int k = 1; k <= liveStrength[Right]; ++k) soldierSlots[liveStrength[Left] + k] = k;

    bool battleOver = false;
    int roundNumber = 0;
    while (!battleOver) {
      ++roundNumber;
      for (int k = 1; k <= liveTotal; ++k) hasFired[k] = false;
      // The soldiers among entries 1..liveTotal who have not fired yet,
      // kept as the list changes instead of counted after every draw.
      int unfired = liveTotal;
      for (;;) {
        const int k = source_.integer(liveTotal) + 1;
        if (!hasFired[k]) {
          hasFired[k] = true;
          --unfired;
          const int s = k <= liveStrength[Left] ? Left : Right;
          hooks_.drawShot(s, soldierSlots[k]);
          const double u = source_.real();
          if (u < parameters_.hitProbability[s]) {
            const int t = otherSide(s);
            // Any standing soldier of the other side, fired or not.
            int j = source_.integer(liveStrength[t]) + 1;
            if (t == Right) j += liveStrength[Left];
            hooks_.drawHit(t, soldierSlots[j], source_);
            if (!hasFired[j]) --unfired;
            // Every soldier behind the fallen one moves down with its own flag.
            for (int e = j; e < liveTotal; ++e) {
              soldierSlots[e] = soldierSlots[e + 1];
              hasFired[e] = hasFired[e + 1];
            }
            --liveStrength[t];
            --liveTotal;
          }
        }
        // A round ends when everyone standing has fired, or at once when a side is gone.
        if (liveStrength[Left] == 0 || liveStrength[Right] == 0) break;
        if (unfired == 0) break;
      }
      if (liveStrength[Left] == 0 || liveStrength[Right] == 0) battleOver = true;
      if (roundNumber > 1)
        for (int i = Left; i <= Right; ++i) chartPoint[i] = segmentEnd[i];
      for (int i = Left; i <= Right; ++i) {
        segmentEnd[i] = QPoint(toolkit::roundHalfEven(roundStep) * roundNumber + c.left,
                               chartY(liveStrength[i]));
        // The chart holds 20 rounds; later rounds are fought but not charted.
        if (roundNumber <= 20) hooks_.drawChartSegment(i, chartPoint[i], segmentEnd[i]);
      }
      hooks_.roundEnded(roundNumber, liveStrength);
    }
    finalRound = roundNumber;
    hooks_.showFinal(liveStrength, finalRound);
  }

 private:
  Source& source_;
  const RunParameters& parameters_;
  BattleHooks<Source>& hooks_;
};

}  // namespace battlesim
