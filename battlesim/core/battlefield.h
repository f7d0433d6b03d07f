#pragma once
// The battlefield: the board with its field, strength chart and readouts,
// one kneeling rifleman per soldier, the muzzle flash of a shot and the
// burst of a hit, all drawn straight onto the window's canvas. A flash or a
// burst is shown, held for a pause and wiped: in one call (drawShot,
// drawHit), or shown in one step of a battle and wiped in the next, with the
// platform's pause between them.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "battlesim/core/battle.h"
#include "battlesim/core/parameters.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/random.h"

namespace battlesim {

// Slot 1 of each side, the x step from one column of slots to the next,
// the slots of a column and the y step between rows.
inline constexpr PerSide<toolkit::Point> SlotOrigin{
    {toolkit::Point{200, 50}, toolkit::Point{400, 50}}};
inline constexpr PerSide<int> ColumnStep{{-40, 40}};
inline constexpr int SlotsPerColumn = 20;
inline constexpr int RowStep = 20;

// The rifleman as offsets from its slot position, facing toward smaller x
// as the Right-Wing does; the Left-Wing mirrors it. Entry 6 is the centre of
// the head and the x of entry 7 its diameter.
struct Offset {
  int x, y;
};
inline constexpr std::array<Offset, 16> FigureTable{{
    {2, -5}, {5, 2}, {-3, 2}, {-2, 6}, {3, 6}, {6, 6}, {1, -7}, {2, 2},
    {4, -4}, {1, -1}, {0, -5}, {-4, -1}, {-6, -5}, {-9, -5}, {0, -5}, {5, -2},
}};

// The pauses of the animation: a shot's flash, and a hit's burst.
inline constexpr std::chrono::milliseconds ShortPause{20};
inline constexpr std::chrono::milliseconds LongPause{50};

// The position from which all drawing of a soldier is measured (slot n >= 1).
toolkit::Point slotPosition(int side, int n);

// The readouts of the board: a hit probability with two decimals, a count
// in decimal, each cut to 5 characters.
std::string probabilityText(double p);
std::string countText(int n);

// Calls a function when the scope ends, however it ends (an exception out of
// a pause included).
template <class Function>
class AtScopeEnd {
 public:
  explicit AtScopeEnd(Function f) : f_(std::move(f)) {}
  ~AtScopeEnd() { f_(); }
  AtScopeEnd(const AtScopeEnd&) = delete;
  AtScopeEnd& operator=(const AtScopeEnd&) = delete;

 private:
  Function f_;
};

// How long a shot's flash is held (with the slow-down only), and a hit's
// burst; without the slow-down, a pause follows a hit once its burst is wiped.
inline std::optional<std::chrono::milliseconds> flashPause(const RunParameters& p) {
  return p.slowDown ? std::optional(ShortPause) : std::nullopt;
}
inline constexpr std::chrono::milliseconds BurstPause = LongPause;
inline std::optional<std::chrono::milliseconds> pauseAfterBurst(const RunParameters& p) {
  return p.slowDown ? std::nullopt : std::optional(ShortPause);
}

class Battlefield {
 public:
  using Pause = std::function<void(std::chrono::milliseconds)>;
  // `windowSize` gives the window's outer size, which the board's
  // background covers; `pause` holds what drawShot and drawHit show (a
  // battle fought a step at a time pauses between its steps instead).
  Battlefield(toolkit::Canvas& canvas, const RunParameters& parameters,
              std::function<toolkit::Size()> windowSize, Pause pause = {});

  void drawSoldier(int side, int n);
  // A shot's flash shown, held and wiped.
  void drawShot(int side, int n);
  // The flash alone, until wipe().
  void showShot(int side, int n);
  // The bursts of hits draw their strokes from the board's own random
  // stream, never from the battle's: startBursts starts it for a run seed
  // (toolkit::displaySeed), so that a seed shows the same bursts every time.
  // Until then it follows a seed from the clock.
  void startBursts(std::uint64_t runSeed);
  // A hit's burst shown, held and wiped with the soldier hit.
  void drawHit(int side, int n);
  // A burst whose strokes come from `source` instead.
  template <class Source>
  void drawHit(int side, int n, Source& source);
  // The burst alone, until wipe().
  void showHit(int side, int n);
  template <class Source>
  void showHit(int side, int n, Source& source);
  // Wipes the flash or burst shown (a burst with its soldier), if any.
  void wipe();
  // Whether a flash or a burst is shown.
  bool showing() const { return shown_ != Shown::Nothing; }
  void drawBoard();
  // The strength chart's white panel with its axes, ticks and captions, as
  // the board draws it (its pen, brush and font left as the board leaves them).
  void drawChartPanel();

  // One round's segment of a side's line on the strength chart.
  void drawChartSegment(int side, BoardPoint from, BoardPoint to);
  // The final strengths on the "N(final)" row and the number of the final round.
  void drawFinalTexts(const PerSide<int>& liveStrength, int finalRound);

  toolkit::Canvas& canvas() { return canvas_; }

 private:
  toolkit::Canvas& canvas_;
  const RunParameters& parameters_;
  std::function<toolkit::Size()> windowSize_;
  Pause pause_;
  toolkit::UniformSource bursts_;
  // What wipe() takes away, and where.
  enum class Shown { Nothing, Flash, Burst } shown_ = Shown::Nothing;
  toolkit::Point shownAt_{};
};

// The hooks that show the battle on a battlefield.
class BattlefieldHooks : public BattleHooks {
 public:
  explicit BattlefieldHooks(Battlefield& field) : field_(field) {}
  void drawBoard() override { field_.drawBoard(); }
  void drawShot(int side, int slot) override { field_.drawShot(side, slot); }
  void drawHit(int side, int slot) override { field_.drawHit(side, slot); }
  void drawChartSegment(int side, BoardPoint from, BoardPoint to) override {
    field_.drawChartSegment(side, from, to);
  }
  void showFinal(const PerSide<int>& live, int finalRound) override {
    field_.drawFinalTexts(live, finalRound);
  }

 private:
  Battlefield& field_;
};

// The strokes of a hit's burst, and the offset of one stroke's outer end,
// drawn from the board's random stream.
inline constexpr int HitBurstStrokes = 40;
template <class Source>
std::pair<int, int> burstStrokeOffset(Source& source) {
  const int a = source.integer(20) - 9;
  const int b = source.integer(20) - 9;
  return {a, b};
}

template <class Source>
void Battlefield::showHit(int side, int n, Source& source) {
  wipe();
  const toolkit::Point p = slotPosition(side, n);
  const int x = p.x, y = p.y;
  canvas_.pen.color = toolkit::clYellow;
  for (int i = 0; i < HitBurstStrokes; ++i) {
    const auto [a, b] = burstStrokeOffset(source);
    canvas_.moveTo(x - a, y - b);
    canvas_.lineTo(x, y + 7);
  }
  shown_ = Shown::Burst;
  shownAt_ = p;
}

template <class Source>
void Battlefield::drawHit(int side, int n, Source& source) {
  showHit(side, n, source);
  {
    // The soldier is wiped even when the run ends during the pause (by a
    // stop, or the window's close): no burst is left on the field.
    const AtScopeEnd wiped([&] { wipe(); });
    pause_(BurstPause);
  }
  if (const auto after = pauseAfterBurst(parameters_)) pause_(*after);
}

}  // namespace battlesim
