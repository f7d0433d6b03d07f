#pragma once
// The run parameters of the battle (battle_types.h), kept for the program's
// whole life, and the Change sequence that sets them through a chain of questions.
#include <QCoreApplication>
#include <QString>
#include <functional>

#include "battlesim/battle_types.h"

namespace battlesim {

// Shown when Start is pressed while neither side can hit: the text as
// written, and as the interface language shows it.
inline const QString NeitherSideCanHitText = QStringLiteral(QT_TRANSLATE_NOOP(
    "battlesim", "P(hit) of Left and Right are both 0: the battle would never end."));
inline QString neitherSideCanHitMessage() {
  return QCoreApplication::translate("battlesim", qUtf8Printable(NeitherSideCanHitText));
}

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
