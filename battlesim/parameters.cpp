/*
 * Asks for the run parameters through the Ask callback in a fixed order: both strengths, both hit
 * probabilities, the slow-down, then a confirmation. Each question repeats until its answer
 * passes, so the caller's Ask decides when input ends. A confirmation beginning with n or N starts
 * the whole sequence again from the first question.
 */
#include "battlesim/parameters.h"

#include "toolkit/numeric.h"

namespace battlesim {

namespace {

QString answer(const Ask& ask, const QString& prompt, const QString& defaultText) {
  return toolkit::cutString(ask(prompt, defaultText), AnswerLength);
}

int askStrength(const Ask& ask, const QString& prompt, const QString& defaultText) {
  // An answer outside 1..100, such as 0 or 101, asks the same question again with the same
  // default.
  for (;;) {
    const int value = toolkit::strToInt(answer(ask, prompt, defaultText));
    if (value >= 1 && value <= 100) return value;
  }
}

// `acceptable` adds a test of its own to the range 0..1.
template <class Test>
double askProbability(const Ask& ask, const QString& prompt, const QString& defaultText,
                      Test acceptable) {
  for (;;) {
    const double value = toolkit::strToFloat(answer(ask, prompt, defaultText));
    if (!(value > 1) && !(value < 0) && acceptable(value)) return value;
  }
}

bool askSlowDown(const Ask& ask) {
  for (;;) {
    QString a = answer(ask, QStringLiteral("Slow down[y/n]:"), QStringLiteral("n"));
    // Only a single y or n, in either case, ends the loop; "yes" is asked again.
    if (a == u"N") a = QStringLiteral("n");
    if (a == u"Y") a = QStringLiteral("y");
    if (a == u"y") return true;
    if (a == u"n") return false;
  }
}

}  // namespace

void changeSequence(RunParameters& p, const Ask& ask) {
  for (;;) {
    p.initialStrength[Left] =
        askStrength(ask, QStringLiteral("N of Left[1-100]:"), QStringLiteral("100"));
    p.initialStrength[Right] =
        askStrength(ask, QStringLiteral("N of Right[1-100]:"), QStringLiteral("50"));
    p.hitProbability[Left] = askProbability(ask, QStringLiteral("P(hit) of Left:"),
                                            QStringLiteral("0.1"), [](double) { return true; });
    // A battle in which neither side can hit would never end: a Right 0 is
    // refused while the Left is 0.
    p.hitProbability[Right] =
        askProbability(ask, QStringLiteral("P(hit) of Right:"), QStringLiteral("0.1"),
                       [&p](double v) { return v != 0 || p.hitProbability[Left] != 0; });
    p.slowDown = askSlowDown(ask);
    const QString confirm =
        ask(QStringLiteral("Above Definitions Correct ? [y/n]: "), QStringLiteral("y"));
    // Any answer not starting with n or N, including an empty one, confirms; "no" restarts at the
    // Left strength.
    if (!(confirm.startsWith(u'n') || confirm.startsWith(u'N'))) return;
  }
}

}  // namespace battlesim
