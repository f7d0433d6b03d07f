#pragma once
// The run parameters of the battle, kept for the program's whole life, and
// the Change sequence that sets them through a chain of questions.
#include <QString>
#include <array>
#include <functional>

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

// Asks one question (prompt, default text) and returns the answer; a
// cancelled question answers its default text.
using Ask = std::function<QString(const QString& prompt, const QString& defaultText)>;

// Answers are cut to this many characters before they are examined.
inline constexpr int AnswerLength = 10;

// The Change sequence: both strengths, both hit probabilities and the
// slow-down, then the confirmation, which starts over on "n" or "N". Each
// answer is stored as soon as it passes its test; an answer that is not a
// number throws the conversion error and ends the sequence there, leaving
// what was stored before.
void changeSequence(RunParameters& parameters, const Ask& ask);

}  // namespace battlesim
