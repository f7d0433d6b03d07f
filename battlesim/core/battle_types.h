#pragma once
// What the battle engine shares with whatever shows its battles, with no
// window library in it: the sides and a value per side, the run parameters,
// the refusal of a battle that would never end, and the strength chart's
// geometry in board pixels.
#include <array>
#include <cmath>
#include <stdexcept>

namespace battlesim {

// Sides are numbered 1 (Left-Wing) and 2 (Right-Wing) everywhere.
inline constexpr int Left = 1;
inline constexpr int Right = 2;
constexpr int otherSide(int side) { return 3 - side; }

// A value per side, indexed by side number 1..2.
template <class T>
struct PerSide {
  std::array<T, 2> values{};
  T& operator[](int side) { return values[side - 1]; }
  const T& operator[](int side) const { return values[side - 1]; }
  bool operator==(const PerSide&) const = default;
};

struct RunParameters {
  // Every member always holds an accepted value: 1..100 soldiers, 0..1 chance.
  PerSide<int> initialStrength{{100, 50}};
  PerSide<double> hitProbability{{0.1, 0.1}};
  bool slowDown = true;

  void setParameterDefaults() { *this = RunParameters(); }

  // Neither side can ever hit: such a battle would never end.
  bool neitherSideCanHit() const {
    return hitProbability[Left] == 0 && hitProbability[Right] == 0;
  }
  bool operator==(const RunParameters&) const = default;
};

// Thrown by a battle's start when neither side can hit. Its text is the
// English of the message the window shows (NeitherSideCanHitText in
// parameters.h, which the window shows in the interface language).
class NeitherSideCanHit : public std::invalid_argument {
 public:
  static constexpr const char* Text =
      "P(hit) of Left and Right are both 0: the battle would never end.";
  NeitherSideCanHit() : std::invalid_argument(Text) {}
};

// A point of the board, in pixels from its top left corner.
struct BoardPoint {
  int x = 0, y = 0;
  bool operator==(const BoardPoint&) const = default;
};

// The axis area of the strength chart; its axes meet at (left, bottom).
struct Frame {
  int left, top, right, bottom;
};
inline constexpr Frame ChartFrame{50, 480, 550, 680};
// The rounds the chart holds; later rounds are fought but not charted.
inline constexpr int ChartRounds = 20;

// The chart's point of a strength after a round (round 0: the initial
// strength), as the battle draws its lines: 0..100 soldiers up the frame,
// ChartRounds rounds across it, halves rounded to the even neighbour.
inline BoardPoint chartPointAt(int round, double strength) {
  const Frame c = ChartFrame;
  const int roundStep = static_cast<int>(std::nearbyint((c.right - c.left) / double(ChartRounds)));
  return {c.left + roundStep * round,
          c.bottom - static_cast<int>(std::nearbyint((c.bottom - c.top) / 100.0 * strength))};
}

}  // namespace battlesim
