// battlesim's core with no window library: the Change sequence answered by a
// script, and the board of a seeded battle drawn with boxes for text. Built
// natively and to WebAssembly alike.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battlesim/core/batch.h"
#include "battlesim/core/battle.h"
#include "battlesim/core/battlefield.h"
#include "battlesim/core/parameters.h"
#include "tests/toolkit/core/scene.h"
#include "toolkit/core/batch.h"
#include "tests/battlesim/core/scripted_answers.h"
#include "toolkit/core/error.h"
#include "toolkit/core/random.h"

using namespace battlesim;
using namespace toolkit;

// The chain of questions with its prompts and defaults, the values stored as
// they pass, a bad number's message (as written: no translator in a core
// test) ending the chain, answers cut to 10 characters (not bytes), and the
// system's decimal point beside '.'.
TEST(ChangeSequence, ScriptedAnswersTheirValuesAndABadNumbersMessage) {
  const std::nullopt_t cancel = std::nullopt;
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> answers;
    RunParameters after;
    std::string error = {};
    std::string systemPoint = ".";
  };
  const RunParameters before = values(7, 8, 0.3, 0.4, true);
  const Case cases[] = {
      {"every box cancelled", {cancel, cancel, cancel, cancel, cancel, cancel},
       values(100, 50, 0.1, 0.1, false)},
      {"out of range asked again; n restarts",
       {"0", "101", "20", "8", "1.5", "0.2", "0.3", "maybe", "Y", "n",
        "30", "40", "0", "0", "0.5", "N", "yes"},
       values(30, 40, 0, 0.5, false)},
      {"not a number ends the chain, what passed stays", {"80", "60", "0.5", "abc"},
       values(80, 60, 0.5, 0.4, true), "'abc' は浮動小数点数ではありません"},
      {"full-width digits are cut to 10 characters, not bytes",
       {"１２３４５６７８９０１"}, before, "'１２３４５６７８９０' は整数ではありません"},
      {"a decimal comma is no number where the system's point is '.'", {"5", "6", "0,25"},
       values(5, 6, 0.3, 0.4, true), "'0,25' は浮動小数点数ではありません"},
      {"the system's decimal comma is read, and '.' too", {"5", "6", "0,25", "0.75", "n", "y"},
       values(5, 6, 0.25, 0.75, false), "", ","},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunParameters p = before;
    ScriptedAnswers script{c.answers, {}};
    std::string error;
    try {
      changeSequence(p, script.ask(), c.systemPoint);
    } catch (const toolkit::Error& e) {
      error = e.message();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(p, c.after);
    EXPECT_EQ(script.asked.size(), c.answers.size());
  }
  ScriptedAnswers all{{"x"}, {}};
  RunParameters p = before;
  EXPECT_THROW(changeSequence(p, all.ask()), toolkit::Error);
  EXPECT_EQ(all.asked.at(0), (std::pair<std::string, std::string>{"N of Left[1-100]:", "100"}));
  ScriptedAnswers chain{{cancel, cancel, cancel, cancel, cancel, cancel}, {}};
  changeSequence(p, chain.ask());
  const std::vector<std::pair<std::string, std::string>> expected{
      {"N of Left[1-100]:", "100"},         {"N of Right[1-100]:", "50"},
      {"P(hit) of Left:", "0.1"},           {"P(hit) of Right:", "0.1"},
      {"Slow down[y/n]:", "n"},             {"Above Definitions Correct ? [y/n]: ", "y"}};
  EXPECT_EQ(chain.asked, expected);
  EXPECT_EQ(neitherSideCanHitMessage(), NeitherSideCanHitText);
}

namespace {

constexpr int Width = 1000, Height = 760;

// A text as scene::BoxText writes it in the board's bold 12-point font (16
// pixels high, cells 9 wide): '#' for a character's filled box, '.' for a
// blank, and one '.' after the text.
std::string cells(std::string_view text) {
  std::string out;
  for (char ch : text) out += ch == ' ' ? '.' : '#';
  return out + '.';
}
// What the canvas shows in the cells of such a text from (x, y) on.
std::string cellsShown(const Canvas& canvas, int x, int y, TColor colour, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i)
    out += canvas.pixel(x + 9 * int(i) + 4, y + 8) == colour ? '#' : '.';
  return out;
}
// Whether the canvas shows `text` in `colour` at (x, y), as the board writes it.
void expectText(const Canvas& canvas, int x, int y, const std::string& text, TColor colour) {
  const std::string expected = cells(text);
  EXPECT_EQ(cellsShown(canvas, x, y, colour, expected.size()), expected)
      << '"' << text << "\" at " << x << "," << y;
}

int standingOnTheField(const Canvas& canvas, int side, int strength) {
  int standing = 0;
  for (int n = 1; n <= strength; ++n) {
    const Point p = slotPosition(side, n);
    // The head, where a figure stands; field green where it was wiped.
    standing += canvas.pixel(p.x + (side == Left ? -2 : 0), p.y - 8) ==
                (side == Left ? clNavy : clMaroon);
  }
  return standing;
}

}  // namespace

// A seeded battle on the board, text as boxes: the soldiers left standing,
// the final strengths and the final round are those of the batch's battle on
// that seed, and the board's texts stand where the window writes them.
TEST(Board, ASeededBattleLeavesTheBatchsBattleOnTheBoard) {
  static const scene::BoxText boxes;
  setTextRenderer(&boxes);
  struct Case {
    int left, right;
    double pLeft, pRight;
    std::uint64_t seed;
  };
  for (const Case& c : {Case{100, 50, 0.1, 0.1, 7}, Case{30, 35, 0.3, 0.25, 12},
                        Case{1, 100, 1, 0.01, 1}, Case{9, 100, 0.2, 0.05, 4}}) {
    SCOPED_TRACE(::testing::Message() << c.left << " v " << c.right << " seed " << c.seed);
    Canvas canvas(Width, Height, clWindow);
    RunParameters parameters = values(c.left, c.right, c.pLeft, c.pRight, false);
    int pauses = 0;
    Battlefield field(
        canvas, parameters, [] { return Size{Width, Height}; },
        [&](std::chrono::milliseconds) { ++pauses; });
    field.startBursts(c.seed);
    BattlefieldHooks hooks(field);
    UniformSource source = UniformSource::forRun(c.seed);
    Battle<UniformSource> battle(source, parameters, hooks);
    ASSERT_TRUE(battle.start());

    // The batch's row of the same battle: rounds, left_final, right_final.
    const std::string row = batchRun(parameters, 1, c.seed).rows;
    const std::string expected = csvRow({std::to_string(battle.finalRound),
                                         std::to_string(battle.liveStrength[Left]),
                                         std::to_string(battle.liveStrength[Right])});
    EXPECT_NE(row.find(expected + (battle.liveStrength[Left] > 0 ? ",left" : ",right")),
              std::string::npos)
        << row;
    EXPECT_GT(pauses, 0);  // every hit's burst holds the picture

    for (int side = Left; side <= Right; ++side)
      EXPECT_EQ(standingOnTheField(canvas, side, parameters.initialStrength[side]),
                battle.liveStrength[side]);
    // The readouts in white, the final round in yellow, where the window writes them.
    for (int side = Left; side <= Right; ++side) {
      expectText(canvas, 620 + 100 * side, 120, probabilityText(parameters.hitProbability[side]),
                 clWhite);
      expectText(canvas, 620 + 100 * side, 140, countText(parameters.initialStrength[side]),
                 clWhite);
      expectText(canvas, 620 + 100 * side, 160, countText(battle.liveStrength[side]), clWhite);
    }
    expectText(canvas, 660, 200, "Slow down: Off", clWhite);
    expectText(canvas, 680, 280, "Final Round:" + std::to_string(battle.finalRound), clYellow);
    expectText(canvas, 600, 160, "N(final)", clYellow);
    EXPECT_EQ(canvas.pixel(Width - 1, Height - 1), clNavy);
  }
  setTextRenderer(nullptr);
}
