#pragma once
// The run parameters of the battle (battle_types.h), kept for the program's
// whole life, and the Change sequence that sets them through a chain of questions.
#include <functional>
#include <string>
#include <string_view>

#include "battlesim/core/battle_types.h"

namespace battlesim {

// Shown when Start is pressed while neither side can hit: the text as
// written, and as the interface language shows it.
inline constexpr const char* NeitherSideCanHitText = NeitherSideCanHit::Text;
std::string neitherSideCanHitMessage();

// Asks one question (prompt, default text; UTF-8) and returns the answer; a
// cancelled question answers its default text.
using Ask = std::function<std::string(const std::string& prompt, const std::string& defaultText)>;

// Answers are cut to this many characters before they are examined.
inline constexpr int AnswerLength = 10;

// The Change sequence: both strengths, both hit probabilities and the
// slow-down, then the confirmation, which starts over on "n" or "N". Each
// answer is stored as soon as it passes its test; an answer that is not a
// number throws the conversion error and ends the sequence there, leaving
// what was stored before. A probability takes '.' as its decimal point, and
// also `systemPoint`, the system's own (the desktop's locale gives it).
//
// The sequence stands at one question at a time and goes on when it is
// answered, whenever that is: a desktop answers at once from its input
// boxes, a page later from its dialog.
class ChangeSequence {
 public:
  ChangeSequence(RunParameters& parameters, std::string_view systemPoint = ".");

  // The question asked now (UTF-8), and the text its box offers.
  const std::string& prompt() const;
  const std::string& defaultText() const;
  bool done() const { return step_ == Step::Done; }

  // The answer to the question asked now (a cancelled box answers its
  // default text): stored when it passes, the same question again when it
  // does not. Throws the conversion error of an answer that is no number,
  // which ends the sequence.
  void answer(const std::string& text);

 private:
  enum class Step { LeftStrength, RightStrength, LeftProbability, RightProbability, SlowDown,
                    Confirm, Done };
  RunParameters& parameters_;
  std::string systemPoint_;
  Step step_ = Step::LeftStrength;
};

// The whole sequence, each question answered by `ask` as it comes.
void changeSequence(RunParameters& parameters, const Ask& ask, std::string_view systemPoint = ".");

}  // namespace battlesim
