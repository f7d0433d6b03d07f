#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battlesim/core/parameters.h"
#include "tests/battlesim/core/scripted_answers.h"
#include "toolkit/core/error.h"

using namespace battlesim;

namespace {

void PrintTo(const RunParameters& p, std::ostream* os) {
  *os << "(" << p.initialStrength[Left] << ", " << p.initialStrength[Right] << "; "
      << p.hitProbability[Left] << ", " << p.hitProbability[Right] << "; "
      << (p.slowDown ? "on" : "off") << ")";
}

const std::nullopt_t cancel = std::nullopt;

}  // namespace

TEST(changeSequence, AsksEachQuestionWithItsFixedDefault) {
  RunParameters p = values(7, 8, 0.3, 0.4, true);
  ScriptedAnswers s{{"0", cancel, cancel, "2", cancel, cancel, "maybe", cancel, cancel}};
  changeSequence(p, s.ask());
  const std::vector<std::pair<std::string, std::string>> expected{
      {"N of Left[1-100]:", "100"},  // 0 refused: the same question again
      {"N of Left[1-100]:", "100"},
      {"N of Right[1-100]:", "50"},
      {"P(hit) of Left:", "0.1"},
      {"P(hit) of Left:", "0.1"},  // 2 refused
      {"P(hit) of Right:", "0.1"},
      {"Slow down[y/n]:", "n"},  // "maybe" refused
      {"Slow down[y/n]:", "n"},
      {"Above Definitions Correct ? [y/n]: ", "y"},
  };
  EXPECT_EQ(s.asked, expected);
}

TEST(changeSequence, AnswersAndTheValuesStored) {
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> answers;
    RunParameters after;
    std::string error;  // the conversion error that ends the sequence, if any
    RunParameters before = values(7, 8, 0.3, 0.4, true);
  };
  const Case cases[] = {
      {"every box cancelled", {cancel, cancel, cancel, cancel, cancel, cancel},
       values(100, 50, 0.1, 0.1, false)},
      {"every default typed", {"100", "50", "0.1", "0.1", "n", "y"}, values(100, 50, 0.1, 0.1, false)},
      {"strengths 0, 101 and 1234567890 refused; 1 and 100 taken",
       {"0", "101", "1", "101", "12345678901", "100", "0.1", "0.1", "n", "y"},
       values(1, 100, 0.1, 0.1, false)},
      {"probabilities -0.1 and 1.01 refused; 0 and 1 taken",
       {"100", "50", "-0.1", "1.01", "0", "1.01", "-0.1", "1", "n", "y"},
       values(100, 50, 0, 1, false)},
      {"answers cut to 10 characters", {"000000000100", "0000000001000", "0.12345678999", "1.00000000009", "y", "y"},
       values(1, 1, 0.12345678, 1, true)},
      {"leading blanks, signs, points and exponents",
       {"  +7", "   -0042", "42", " .5", "+1.", "y", "y"}, values(7, 42, 0.5, 1, true)},
      {"1e-1 and -0 as probabilities", {"5", "6", "1e-1", "-0", "N", "y"}, values(5, 6, 0.1, 0, false)},
      {"slow-down Y after yes, no, empty and a trailing blank",
       {"5", "6", "0.2", "0.3", "yes", "no", "", "y ", "Y", "y"}, values(5, 6, 0.2, 0.3, true)},
      {"slow-down N", {"5", "6", "0.2", "0.3", "N", "y"}, values(5, 6, 0.2, 0.3, false)},
      {"both probabilities 0 refused: Right asked again",
       {"100", "50", "0", "0", "0", "0.2", "n", "y"}, values(100, 50, 0, 0.2, false)},
      {"no, No and n restart; the last pass counts",
       {"10", "20", "0.2", "0.3", "y", "no",
        "11", "21", "0.4", "0.5", "n", "No",
        "12", "22", "0.6", "0.7", "y", "n",
        "13", "23", "0.8", "0.9", "n", ""},
       values(13, 23, 0.8, 0.9, false)},
      {"x ends", {"10", "20", "0.2", "0.3", "y", "x"}, values(10, 20, 0.2, 0.3, true)},
      {"yes ends", {"10", "20", "0.2", "0.3", "y", "yes"}, values(10, 20, 0.2, 0.3, true)},
      {"a restart keeps what was stored until it is replaced",
       {"10", "20", "0.2", "0.3", "y", "n", "11", "abc"}, values(11, 20, 0.2, 0.3, true),
       "'abc' は整数ではありません"},
      {"Right strength not a number: Left stored, Right kept", {"80", "abc"},
       values(80, 8, 0.3, 0.4, true), "'abc' は整数ではありません"},
      {"strength with a point is not an integer", {"12.5"}, values(7, 8, 0.3, 0.4, true),
       "'12.5' は整数ではありません"},
      {"empty strength", {""}, values(7, 8, 0.3, 0.4, true), "'' は整数ではありません"},
      {"probability not a number, cut before the message", {"80", "60", "0.5", "abcdefghijkl"},
       values(80, 60, 0.5, 0.4, true), "'abcdefghij' は浮動小数点数ではありません"},
      {"a 12-character strength whose cut is not a number", {"12345678x9ab"},
       values(7, 8, 0.3, 0.4, true), "'12345678x9' は整数ではありません"},
      {"Left 0 then no number for Right leaves both at 0", {"5", "6", "0", "x"},
       values(5, 6, 0, 0, true), "'x' は浮動小数点数ではありません", values(7, 8, 0.3, 0, true)},
      // Hostile answers: what a user may paste or type by mistake.
      {"full-width digits are no integer", {"１００"}, values(7, 8, 0.3, 0.4, true),
       "'１００' は整数ではありません"},
      {"an exponent is no integer", {"1e2"}, values(7, 8, 0.3, 0.4, true), "'1e2' は整数ではありません"},
      {"hexadecimal is no integer", {"0x10"}, values(7, 8, 0.3, 0.4, true), "'0x10' は整数ではありません"},
      {"a $ prefix is no integer", {"$10"}, values(7, 8, 0.3, 0.4, true), "'$10' は整数ではありません"},
      {"blanks only", {"   "}, values(7, 8, 0.3, 0.4, true), "'   ' は整数ではありません"},
      {"a tab before the digits", {"\t5"}, values(7, 8, 0.3, 0.4, true), "'\t5' は整数ではありません"},
      {"a line break after the digits", {"5", "6\n"}, values(5, 8, 0.3, 0.4, true),
       "'6\n' は整数ではありません"},
      {"a NUL inside the digits", {std::string("1") + '\0' + "0"}, values(7, 8, 0.3, 0.4, true),
       std::string("'1") + '\0' + "0' は整数ではありません"},
      {"+5 taken; -0 is 0 and asked again", {"+5", "-0", "6", "0.2", "0.3", "n", "y"},
       values(5, 6, 0.2, 0.3, false)},
      {"255 characters are cut to 10 before they are read",
       {"1" + std::string(254, '0'),                   // 1000000000: out of range, asked again
        "0000000042" + std::string(245, 'x'),          // 42
        "5",
        "0." + std::string(253, '5'),                  // 0.55555555
        "1." + std::string(253, '0'),                  // 1.00000000
        "y" + std::string(254, ' '),                   // "y" and nine blanks: asked again
        "Y" ,
        std::string(255, 'x')},                        // not "n": the sequence ends
       values(42, 5, 0.55555555, 1, true)},
      {"255 nines cut to ten are too large for an integer", {std::string(255, '9')},
       values(7, 8, 0.3, 0.4, true), "'9999999999' は整数ではありません"},
      {"nan is no real number", {"5", "6", "nan"}, values(5, 6, 0.3, 0.4, true),
       "'nan' は浮動小数点数ではありません"},
      {"inf is no real number", {"5", "6", "0.5", "inf"}, values(5, 6, 0.5, 0.4, true),
       "'inf' は浮動小数点数ではありません"},
      {"a decimal comma is no real number", {"5", "6", "1,5"}, values(5, 6, 0.3, 0.4, true),
       "'1,5' は浮動小数点数ではありません"},
      {"an empty probability", {"5", "6", ""}, values(5, 6, 0.3, 0.4, true),
       "'' は浮動小数点数ではありません"},
      {"full-width probability", {"5", "6", "０.５"}, values(5, 6, 0.3, 0.4, true),
       "'０.５' は浮動小数点数ではありません"},
      {"a probability with a control character", {"5", "6", "0.5\x1b"}, values(5, 6, 0.3, 0.4, true),
       "'0.5\x1b' は浮動小数点数ではありません"},
      {"1e2 is a real number out of range; 1e0 is 1", {"5", "6", "1e2", "1e0", "-0", "n", "y"},
       values(5, 6, 1, 0, false)},
      {"slow-down with control characters is asked again; a tab before n ends the confirmation",
       {"5", "6", "0.2", "0.3", "y\t", "\ry", "y", "\tn"}, values(5, 6, 0.2, 0.3, true)},
      {"a full-width n does not restart", {"5", "6", "0.2", "0.3", "n", "ｎ"},
       values(5, 6, 0.2, 0.3, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunParameters p = c.before;
    ScriptedAnswers s{c.answers};
    std::string error;
    try {
      changeSequence(p, s.ask());
    } catch (const toolkit::Error& e) {
      error = e.message();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(p, c.after);
    EXPECT_EQ(s.asked.size(), c.answers.size());  // every answer used, none asked beyond
  }
}
