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

  // The battle keeps a copy of `source` to draw from while it is fought (see
  // begin); `source` must outlive it.
  Battle(Source& source, const RunParameters& parameters, Hooks& hooks)
      : source_(source), draws_(source), parameters_(parameters), hooks_(hooks) {}
  // A battle given up before its end hands its draws back too.
  ~Battle() { handBack(); }
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  PerSide<int> liveStrength{};
  int finalRound = 0;

  // A battle a step at a time: begin (the fresh board and the beep), then
  // one shot per step (false once the battle is over), then finish (the
  // final texts). Whoever drives it, the draws and the hook calls are the
  // same, in the same order. Between begin and the first step the caller may
  // ask whether to fight at all; a battle not fought is simply dropped.
  void begin() {
    // Neither side could ever fall: such a battle is refused.
    if (parameters_.neitherSideCanHit()) throw NeitherSideCanHit();
    prepareBattle();
    hooks_.beep();
    beginFight();
  }

  // One shot: the shooter drawn among the round's soldiers who have not
  // fired yet, the hit test and, on a hit, the victim; a round's end charts
  // the strengths. Returns whether the battle goes on. Always inlined, so
  // that a loop of steps keeps the battle's state in registers.
  [[gnu::always_inline]] bool step() {
    if (unfired_ == 0) beginRound();
    const int shooter = waiting_[static_cast<std::size_t>(draws_.integer(unfired_))];
    leaveRound(shooter);
    const int s = shooter / PerSideMax + 1;
    hooks_.drawShot(s, shooter % PerSideMax + 1);
    const double u = draws_.real();
    if (u < parameters_.hitProbability[s]) {
      const int t = otherSide(s);
      // Any standing soldier of the other side, fired or not.
      const int j = draws_.integer(liveStrength[t]);
      auto& line = standing_[t];
      const int slot = line[static_cast<std::size_t>(j)];
      hooks_.drawHit(t, slot);
      if (place_[static_cast<std::size_t>(soldier(t, slot))] >= 0) leaveRound(soldier(t, slot));
      line[static_cast<std::size_t>(j)] = line[static_cast<std::size_t>(--liveStrength[t])];
      // A round ends at once when a side is gone.
      if (liveStrength[t] == 0) unfired_ = 0;
    }
    if (unfired_ > 0) return true;
    return endRound();
  }

  // The end of a battle fought to its end: the final texts, and the source
  // takes back the draws.
  void finish() {
    finalRound = roundNumber_;
    hooks_.showFinal(liveStrength, finalRound);
    handBack();
  }

  // The rounds begun so far.
  int round() const { return roundNumber_; }

  // The whole Start press. Returns whether the battle was fought.
  bool start() {
    begin();
    if (!hooks_.confirmStart()) return false;
    fightToTheEnd();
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

  // The fight on the board prepared: every step, then the end.
  void fight() {
    beginFight();
    fightToTheEnd();
  }

 private:
  static constexpr int PerSideMax = Capacity / 2;
  // A soldier as one number: (side - 1) * 100 + slot - 1.
  static constexpr int soldier(int side, int slot) { return (side - 1) * PerSideMax + slot - 1; }

  void fightToTheEnd() {
    while (step()) {
    }
    finish();
  }

  // The fight draws from a copy of the source, which the compiler can keep
  // in registers across the hooks' calls; the copy goes back to the source
  // when the fight ends, however it ends.
  void beginFight() {
    draws_ = source_;
    fighting_ = true;
    for (int i = Left; i <= Right; ++i) chartPoint_[i] = chartPointAt(0, liveStrength[i]);
    // The standing soldiers of each side, at first in increasing slot order: a
    // hit's victim is the j-th of them, and the side's last one takes its entry.
    for (int side = Left; side <= Right; ++side)
      for (int k = 0; k < liveStrength[side]; ++k) standing_[side][static_cast<std::size_t>(k)] = k + 1;
    unfired_ = 0;
    roundNumber_ = 0;
  }

  void handBack() {
    if (!fighting_) return;
    fighting_ = false;
    source_ = std::move(draws_);
  }

  // Every standing soldier waits to fire: Left's, then Right's, each side in
  // the order of its standing soldiers.
  void beginRound() {
    ++roundNumber_;
    for (int side = Left; side <= Right; ++side)
      for (int k = 0; k < liveStrength[side]; ++k) {
        const int who = soldier(side, standing_[side][static_cast<std::size_t>(k)]);
        waiting_[static_cast<std::size_t>(unfired_)] = who;
        place_[static_cast<std::size_t>(who)] = unfired_++;
      }
  }

  // The shooter's entry is taken by the last one waiting: a Fisher-Yates
  // shuffle of the round's soldiers, drawn as it goes, which also lets a
  // soldier who falls before firing leave the round.
  void leaveRound(int who) {
    const int at = place_[static_cast<std::size_t>(who)];
    const int last = waiting_[static_cast<std::size_t>(--unfired_)];
    waiting_[static_cast<std::size_t>(at)] = last;
    place_[static_cast<std::size_t>(last)] = at;
    place_[static_cast<std::size_t>(who)] = -1;
  }

  // Charts the round just ended; returns whether the battle goes on.
  bool endRound() {
    if (roundNumber_ > 1)
      for (int i = Left; i <= Right; ++i) chartPoint_[i] = segmentEnd_[i];
    for (int i = Left; i <= Right; ++i) {
      segmentEnd_[i] = chartPointAt(roundNumber_, liveStrength[i]);
      // The chart holds 20 rounds; later rounds are fought but not charted.
      if (roundNumber_ <= ChartRounds) hooks_.drawChartSegment(i, chartPoint_[i], segmentEnd_[i]);
    }
    hooks_.roundEnded(roundNumber_, liveStrength);
    return liveStrength[Left] != 0 && liveStrength[Right] != 0;
  }

  Source& source_;
  Source draws_;
  bool fighting_ = false;
  const RunParameters& parameters_;
  Hooks& hooks_;

  // Where each side's line on the chart stands, and where the round takes it.
  PerSide<BoardPoint> chartPoint_, segmentEnd_;
  PerSide<std::array<int, Capacity / 2>> standing_;
  // The round's soldiers who have not fired yet are entries 0..unfired_-1 of
  // `waiting_`, and `place_` gives each one's entry (-1 for the others).
  std::array<int, Capacity> waiting_{};
  std::array<int, Capacity> place_{};
  int unfired_ = 0;
  int roundNumber_ = 0;
};

}  // namespace battlesim
