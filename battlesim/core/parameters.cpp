/*
 * Runs the Change sequence as a small state machine over a table of questions. prompt() and
 * defaultText() read the table row of the current step, and answer() tests the cut answer with
 * that step's reader, storing it and moving on, or staying on the same step. changeSequence drives
 * it to the end through an Ask callback.
 */
#include "battlesim/core/parameters.h"

#include <optional>
#include <utility>

#include "toolkit/core/number_input.h"
#include "toolkit/core/translate.h"

namespace battlesim {

// The message's text as the translation files find it, the same as the
// battle's own refusal.
static_assert(std::string_view(NeitherSideCanHitText) ==
              "P(hit) of Left and Right are both 0: the battle would never end.");
std::string neitherSideCanHitMessage() {
  return toolkit::translate("battlesim",
                            "P(hit) of Left and Right are both 0: the battle would never end.");
}

namespace {

// One row per Step, indexed by its value, so the rows must keep the enum's order; the empty last
// row is what prompt() and defaultText() give once Done.
struct Question {
  std::string prompt, defaultText;
};
// The questions in the order of ChangeSequence's steps (none once it is done).
const Question questions[] = {
    {"N of Left[1-100]:", "100"}, {"N of Right[1-100]:", "50"},
    {"P(hit) of Left:", "0.1"},   {"P(hit) of Right:", "0.1"},
    {"Slow down[y/n]:", "n"},     {"Above Definitions Correct ? [y/n]: ", "y"},
    {"", ""},
};

// Only 1 to 100 is kept: 0 or 101 gives nullopt, so answer() asks the same question again.
std::optional<int> strength(const std::string& answer) {
  const int value = toolkit::readInteger(answer);
  if (value >= 1 && value <= 100) return value;
  return std::nullopt;
}

std::optional<double> probability(const std::string& answer, std::string_view systemPoint) {
  const double value = toolkit::readFloat(answer, systemPoint);
  // Both ends are inclusive: 0 and 1 pass, while 1.5 or -0.1 give nullopt.
  if (!(value > 1) && !(value < 0)) return value;
  return std::nullopt;
}

// Taken by value so upper case can be folded in place; anything but y, n, Y or N, such as "yes",
// is refused.
std::optional<bool> slowDown(std::string answer) {
  if (answer == "N") answer = "n";
  if (answer == "Y") answer = "y";
  if (answer == "y") return true;
  if (answer == "n") return false;
  return std::nullopt;
}

}  // namespace

ChangeSequence::ChangeSequence(RunParameters& parameters, std::string_view systemPoint)
    : parameters_(parameters), systemPoint_(systemPoint) {}

const std::string& ChangeSequence::prompt() const {
  return questions[static_cast<std::size_t>(step_)].prompt;
}
const std::string& ChangeSequence::defaultText() const {
  return questions[static_cast<std::size_t>(step_)].defaultText;
}

void ChangeSequence::answer(const std::string& text) {
  if (done()) return;
  if (step_ == Step::Confirm) {
    // An answer starting with n or N restarts at the first question, keeping what was already
    // stored; anything else, even an empty answer, confirms.
    step_ = text.starts_with('n') || text.starts_with('N') ? Step::LeftStrength : Step::Done;
    return;
  }
  // A number that cannot be read ends the sequence with its message.
  const Step asked = std::exchange(step_, Step::Done);
  const std::string a = toolkit::cutText(text, AnswerLength);
  RunParameters& p = parameters_;
  bool stored = false;
  switch (asked) {
    case Step::LeftStrength:
    case Step::RightStrength:
      if (const auto v = strength(a)) {
        p.initialStrength[asked == Step::LeftStrength ? Left : Right] = *v;
        stored = true;
      }
      break;
    case Step::LeftProbability:
      if (const auto v = probability(a, systemPoint_)) {
        p.hitProbability[Left] = *v;
        stored = true;
      }
      break;
    case Step::RightProbability:
      // A battle in which neither side can hit would never end: a Right 0 is
      // refused while the Left is 0.
      if (const auto v = probability(a, systemPoint_); v && (*v != 0 || p.hitProbability[Left] != 0)) {
        p.hitProbability[Right] = *v;
        stored = true;
      }
      break;
    case Step::SlowDown:
      if (const auto v = slowDown(a)) {
        p.slowDown = *v;
        stored = true;
      }
      break;
    case Step::Confirm:
    case Step::Done:
      break;
  }
  // A stored answer moves to the next enum value (SlowDown goes to Confirm); a refused one puts
  // back the step that was asked.
  step_ = stored ? static_cast<Step>(static_cast<int>(asked) + 1) : asked;
}

void changeSequence(RunParameters& p, const Ask& ask, std::string_view systemPoint) {
  ChangeSequence sequence(p, systemPoint);
  while (!sequence.done()) sequence.answer(ask(sequence.prompt(), sequence.defaultText()));
}

}  // namespace battlesim
