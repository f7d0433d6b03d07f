#pragma once
// The battle of one Start press: a fresh board, the confirmation, and then
// rounds in which every standing soldier fires once, in random order, until
// one side is gone. The battle reaches the screen only through BattleHooks;
// with the hooks doing nothing it runs headless. What only a display draws
// (a hit's burst) is the display's affair and takes nothing from the
// battle's random source, so a seed gives the same battle shown or not.
#include <array>
#include <stdexcept>
#include <utility>

#include "battlesim/core/battle_types.h"

namespace battlesim {

class BattleHooks {
 public:
  virtual ~BattleHooks() = default;
  virtual void drawBoard() {}
  virtual void beep() {}
  // Whether the user wants the battle fought on the board just drawn.
  virtual bool confirmStart() { return true; }
  virtual void drawShot(int /*side*/, int /*slot*/) {}
  virtual void drawHit(int /*side*/, int /*slot*/) {}
  virtual void drawChartSegment(int /*side*/, BoardPoint /*from*/, BoardPoint /*to*/) {}
  // Every round's end, charted or not.
  virtual void roundEnded(int /*round*/, const PerSide<int>& /*liveStrength*/) {}
  virtual void showFinal(const PerSide<int>& /*liveStrength*/, int /*finalRound*/) {}
};

// The hooks of a battle that shows nothing, such as one of the batch: a
// final class, so that a Battle on it calls none of them.
class HeadlessHooks final : public BattleHooks {};

// The draws of a battle, in order: at every shot one integer picks the
// shooter among the round's soldiers who have not fired yet (below their
// number), one real decides the hit (a hit when below the shooter's hit
// probability), and a hit takes one integer for the victim (below the
// number standing on the other side). Entries are taken as in a Fisher-Yates
// shuffle: the one drawn leaves its list, and the list's last takes its place.
// `Hooks` is BattleHooks or a final class derived from it (whose calls the
// compiler can then make directly).
template <class Source, class Hooks = BattleHooks>
class Battle {
 public:
  static constexpr int Capacity = 200;  // two sides of at most 100

  Battle(Source& source, const RunParameters& parameters, Hooks& hooks)
      : source_(source), parameters_(parameters), hooks_(hooks) {}

  PerSide<int> liveStrength{};
  int finalRound = 0;

  // The whole Start press. Returns whether the battle was fought.
  bool start() {
    // Neither side could ever fall: such a battle is refused.
    if (parameters_.neitherSideCanHit()) throw NeitherSideCanHit();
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
    // The fight draws from a copy of the source, which the compiler can keep
    // in registers across the hooks' calls; the copy goes back to the source
    // when the fight ends, however it ends.
    struct HandBack {
      Source& source;
      Source draws;
      ~HandBack() { source = std::move(draws); }
    } copy{source_, source_};
    Source& source = copy.draws;

    PerSide<BoardPoint> chartPoint, segmentEnd;
    for (int i = Left; i <= Right; ++i) chartPoint[i] = chartPointAt(0, liveStrength[i]);

    // The standing soldiers of each side, at first in increasing slot order: a
    // hit's victim is the j-th of them, and the side's last one takes its entry.
    PerSide<std::array<int, Capacity / 2>> standing;
    for (int side = Left; side <= Right; ++side)
      for (int k = 0; k < liveStrength[side]; ++k) standing[side][k] = k + 1;

    // A soldier as one number: (side - 1) * 100 + slot - 1.
    constexpr int PerSideMax = Capacity / 2;
    auto soldier = [](int side, int slot) { return (side - 1) * PerSideMax + slot - 1; };
    // The round's soldiers who have not fired yet are entries 0..unfired-1 of
    // `waiting`, and `place` gives each one's entry (-1 for the others). The
    // shooter is drawn among them and its entry taken by the last one: a
    // Fisher-Yates shuffle of the round's soldiers, drawn as it goes, which
    // also lets a soldier who falls before firing leave the round.
    std::array<int, Capacity> waiting{};
    std::array<int, Capacity> place{};
    int unfired = 0;
    auto leaveRound = [&](int who) {
      const int at = place[static_cast<std::size_t>(who)];
      const int last = waiting[static_cast<std::size_t>(--unfired)];
      waiting[static_cast<std::size_t>(at)] = last;
      place[static_cast<std::size_t>(last)] = at;
      place[static_cast<std::size_t>(who)] = -1;
    };

    bool battleOver = false;
    int roundNumber = 0;
    while (!battleOver) {
      ++roundNumber;
      // Every standing soldier waits to fire: Left's, then Right's, each side
      // in the order of its standing soldiers.
      unfired = 0;
      for (int side = Left; side <= Right; ++side)
        for (int k = 0; k < liveStrength[side]; ++k) {
          const int who = soldier(side, standing[side][k]);
          waiting[static_cast<std::size_t>(unfired)] = who;
          place[static_cast<std::size_t>(who)] = unfired++;
        }
      // A round ends when everyone standing has fired, or at once when a side is gone.
      while (unfired > 0) {
        const int shooter = waiting[static_cast<std::size_t>(source.integer(unfired))];
        leaveRound(shooter);
        const int s = shooter / PerSideMax + 1;
        hooks_.drawShot(s, shooter % PerSideMax + 1);
        const double u = source.real();
        if (u < parameters_.hitProbability[s]) {
          const int t = otherSide(s);
          // Any standing soldier of the other side, fired or not.
          const int j = source.integer(liveStrength[t]);
          auto& line = standing[t];
          const int slot = line[static_cast<std::size_t>(j)];
          hooks_.drawHit(t, slot);
          if (place[static_cast<std::size_t>(soldier(t, slot))] >= 0) leaveRound(soldier(t, slot));
          line[static_cast<std::size_t>(j)] = line[static_cast<std::size_t>(--liveStrength[t])];
          if (liveStrength[t] == 0) break;
        }
      }
      if (liveStrength[Left] == 0 || liveStrength[Right] == 0) battleOver = true;
      if (roundNumber > 1)
        for (int i = Left; i <= Right; ++i) chartPoint[i] = segmentEnd[i];
      for (int i = Left; i <= Right; ++i) {
        segmentEnd[i] = chartPointAt(roundNumber, liveStrength[i]);
        // The chart holds 20 rounds; later rounds are fought but not charted.
        if (roundNumber <= ChartRounds) hooks_.drawChartSegment(i, chartPoint[i], segmentEnd[i]);
      }
      hooks_.roundEnded(roundNumber, liveStrength);
    }
    finalRound = roundNumber;
    hooks_.showFinal(liveStrength, finalRound);
  }

 private:
  Source& source_;
  const RunParameters& parameters_;
  Hooks& hooks_;
};

}  // namespace battlesim
