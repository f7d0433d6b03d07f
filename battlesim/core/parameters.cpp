#include "battlesim/core/parameters.h"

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

std::string answer(const Ask& ask, const std::string& prompt, const std::string& defaultText) {
  return toolkit::cutText(ask(prompt, defaultText), AnswerLength);
}

int askStrength(const Ask& ask, const std::string& prompt, const std::string& defaultText) {
  for (;;) {
    const int value = toolkit::readInteger(answer(ask, prompt, defaultText));
    if (value >= 1 && value <= 100) return value;
  }
}

// `acceptable` adds a test of its own to the range 0..1.
template <class Test>
double askProbability(const Ask& ask, const std::string& prompt, const std::string& defaultText,
                      std::string_view systemPoint, Test acceptable) {
  for (;;) {
    const double value = toolkit::readFloat(answer(ask, prompt, defaultText), systemPoint);
    if (!(value > 1) && !(value < 0) && acceptable(value)) return value;
  }
}

bool askSlowDown(const Ask& ask) {
  for (;;) {
    std::string a = answer(ask, "Slow down[y/n]:", "n");
    if (a == "N") a = "n";
    if (a == "Y") a = "y";
    if (a == "y") return true;
    if (a == "n") return false;
  }
}

}  // namespace

void changeSequence(RunParameters& p, const Ask& ask, std::string_view systemPoint) {
  for (;;) {
    p.initialStrength[Left] = askStrength(ask, "N of Left[1-100]:", "100");
    p.initialStrength[Right] = askStrength(ask, "N of Right[1-100]:", "50");
    p.hitProbability[Left] =
        askProbability(ask, "P(hit) of Left:", "0.1", systemPoint, [](double) { return true; });
    // A battle in which neither side can hit would never end: a Right 0 is
    // refused while the Left is 0.
    p.hitProbability[Right] =
        askProbability(ask, "P(hit) of Right:", "0.1", systemPoint,
                       [&p](double v) { return v != 0 || p.hitProbability[Left] != 0; });
    p.slowDown = askSlowDown(ask);
    const std::string confirm = ask("Above Definitions Correct ? [y/n]: ", "y");
    if (!(confirm.starts_with('n') || confirm.starts_with('N'))) return;
  }
}

}  // namespace battlesim
