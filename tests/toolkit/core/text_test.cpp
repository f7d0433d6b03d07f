// The core's texts: typed numbers, patterns, cuts, CSV lines, the command
// line and text on a canvas, the same on the desktop and the web build.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "tests/toolkit/core/scene.h"
#include "toolkit/core/batch.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/command_line.h"
#include "toolkit/core/error.h"
#include "toolkit/core/number_input.h"
#include "toolkit/core/translate.h"

using namespace toolkit;

// readInteger takes leading blanks and one sign within the range of int; it refuses a trailing
// blank, a tab, full-width digits, an exponent, hex and values past the range.
TEST(TypedNumbers, WholeNumbersAsTheWindowSystemReadsThem) {
  const std::pair<const char*, int> ok[] = {{"100", 100}, {"  7", 7},  {"+5", 5},
                                            {"-0", 0},    {"-12", -12}, {"2147483647", INT_MAX},
                                            {"-2147483648", INT_MIN}};
  for (auto [text, v] : ok) EXPECT_EQ(readInteger(text), v) << text;
  for (const char* text : {"", " ", "1e2", "0x10", "1.0", "10 ", "+", "- 1", "１００", "2147483648",
                           "99999999999999999999", "\t1"}) {
    try {
      readInteger(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const Error& e) {
      // Every refusal carries one message form: the text in single quotes followed by a fixed
      // suffix, so an empty text shows as ''.
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' は整数ではありません");
    }
  }
}

// With "," as the second argument a comma also counts as the point; an underflow such as 1e-400
// reads as zero, keeping the sign of the text, but an overflow such as 1e400 is refused.
TEST(TypedNumbers, RealNumbersWithEitherPointAndTheirLimits) {
  const std::pair<const char*, double> ok[] = {{"0.1", 0.1},  {" 1", 1.0},   {"-0.1", -0.1},
                                               {"1e2", 100},  {"+.5", 0.5},  {"1.", 1.0},
                                               {"2E-1", 0.2}, {"0,25", 0.25}, {"1e-400", 0.0},
                                               {"4.9e-324", 4.9e-324}};
  for (auto [text, v] : ok) EXPECT_EQ(readFloat(text, ","), v) << text;
  EXPECT_TRUE(std::signbit(readFloat("-1e-400")));
  for (const char* text : {"", ".", "1e", "1e+", "1.2.3", "1e400", "inf", "nan", "0x1p3", "1 ",
                           "0,25"}) {
    try {
      readFloat(text);  // only '.' as the point here
      ADD_FAILURE() << "accepted " << text;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' は浮動小数点数ではありません");
    }
  }
}

TEST(Texts, PatternsCutsAndCsvLines) {
  // %n takes the n-th argument, counting from 1; a % with no digit after it, or a number past the
  // arguments as in %3, stays as written.
  EXPECT_EQ(formatText("%1 of %2, %1 again; 100%", {"3", "5"}), "3 of 5, 3 again; 100%");
  // %2 puts in "%1", which is not scanned again, so only the later %1 becomes a.
  EXPECT_EQ(formatText("%2%1 %3", {"a", "%1"}), "%1a %3");  // one pass: arguments stay as given
  EXPECT_EQ(translate("nowhere", "As written"), "As written");
  // cutText counts characters, not bytes: each half-width kana is three UTF-8 bytes and the emoji
  // four, yet each counts as one.
  EXPECT_EQ(cutText("Final Round:123", 12), "Final Round:");
  EXPECT_EQ(cutText("ﾌｧｲﾙ名", 3), "ﾌｧｲ");
  EXPECT_EQ(cutText("a\U0001F600b", 2), "a\U0001F600");
  EXPECT_EQ(cutText("abc", 0), "");
  // A field with a comma, a quote or a line break is quoted with its quotes doubled; an empty
  // field stays bare, and the line ends with a newline.
  EXPECT_EQ(csvLine({"plain", "a,b", "say \"hi\"", "two\nlines", ""}),
            "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\n");
  EXPECT_EQ(csvNumber(0.1), "0.1");
  EXPECT_EQ(readableNumber(2.0 / 3), "0.666667");
}

namespace {
struct Read {
  std::optional<int> status;
  ProgramOptions options;
  std::string value;
  std::string error;
};
// Each call builds a fresh line with one batch option and one batch flag, and puts prog in front
// as the program's own name, so the tests pass only the arguments.
Read readLine(std::vector<std::string> arguments, const char* option = "sample") {
  CommandLine line("prog", "prog: a test program.");
  line.addBatchOption("sample", "n", "Batch: values in each sample.", "10 or 30");
  line.addBatchFlag("fast", "Batch: quickly.");
  arguments.insert(arguments.begin(), "prog");
  Read r;
  r.status = line.read(arguments);
  r.options = line.options();
  r.value = line.value(option);
  r.error = line.error();
  return r;
}
}  // namespace

// Options are taken with one dash or two, with the value after a blank or after '='; --sample is
// given twice and the later 30 counts. An empty status means the program goes on, and 0 follows
// help or version.
TEST(CommandLine, OptionsInEveryFormTheLastValueCounting) {
  Read r = readLine({"--batch", "--sample", "10", "-runs=5", "--sample=30", "--jobs", "2",
                     "--seed", "999999999999999", "--summary", "--lang", "en", "-fast"});
  ASSERT_FALSE(r.status);
  EXPECT_TRUE(r.options.batch);
  EXPECT_EQ(r.value, "30");
  EXPECT_EQ(r.options.runs, 5);
  EXPECT_EQ(r.options.jobs, 2);
  EXPECT_EQ(r.options.seed, 999999999999999u);
  EXPECT_TRUE(r.options.summary);
  EXPECT_EQ(r.options.language, "en");
  // The window system's own options are taken and left to the window.
  EXPECT_FALSE(readLine({"-platform", "offscreen", "--style=fusion", "-sync"}).status);
  EXPECT_EQ(readLine({"-h"}).status, 0);
  EXPECT_EQ(readLine({"--version"}).status, 0);
}

TEST(CommandLine, EveryBadLineEndsWithStatusTwo) {
  // Each line breaks one rule, such as a batch option without --batch, a 16-digit or negative
  // seed, 0 runs, 257 jobs, an unknown language or option, a value on a flag or a stray word.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--nonsense"}, {"--batch", "--sample"}, {"--batch=1"}, {"stray"},
           {"--sample", "10"}, {"--seed", "1000000000000000"}, {"--seed", "-1"},
           {"--lang", "de"}, {"--batch", "--runs", "0"}, {"--batch", "--jobs", "257"}}) {
    const Read r = readLine(bad);
    EXPECT_EQ(r.status, 2) << bad.front();
    EXPECT_FALSE(r.error.empty()) << bad.front();
  }
  EXPECT_EQ(readLine({"--batch", "--sample"}).error,
            "Missing value after '--sample'. --sample takes 10 or 30.");
  EXPECT_EQ(readLine({"--lang", "de"}).error, "--lang takes ja or en, not \"de\"");
  EXPECT_EQ(readLine({"--fast"}).error, "--fast works only with --batch");
  EXPECT_EQ(readLine({"-x=1"}).error, "Unknown option 'x'.");
  EXPECT_EQ(readLine({"--batch=1"}).error, "Unexpected value after '--batch'.");
  // readReal refuses an overflow and a leading '+', while readChoice matches 0.20 to the listed
  // 0.2 by value.
  EXPECT_THROW(readReal("p", "1e999", 0, 1, "a probability"), UsageError);
  EXPECT_THROW(readReal("p", "+0.5", 0, 1, "a probability"), UsageError);
  EXPECT_EQ(readChoice("level", "0.20", {0.1, 0.2}, "0.1 or 0.2"), 0.2);
  EXPECT_EQ(notAccepted("runs", "x", "a number"), "--runs takes a number, not \"x\"");
}

// Only --sample is added, so --batch, --runs, --seed and --lang must come from the command line
// itself, and the window system's options stay out of the help.
TEST(CommandLine, HelpNamesTheProgramItsOptionsAndNotTheHiddenOnes) {
  CommandLine line("prog", "prog: a test program.");
  line.addBatchOption("sample", "n", "Batch: values in each sample.", "10 or 30");
  const std::string help = line.helpText();
  for (const char* part : {"Usage: prog [options]\nprog: a test program.\n", "--sample <n>",
                           "--batch", "--runs <N>", "--seed <S>", "--lang <LANG>", "-h, --help"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  EXPECT_EQ(help.find("platform"), std::string::npos);
  // Each line of the help, measured between newlines, holds at most 80 characters.
  for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
       start = end + 1)
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
}

TEST(CanvasText, TheBoxIsOpaqueTheGlyphsThePlatformsAndOneChangeIsReported) {
  Canvas canvas(60, 30, clWhite);
  std::vector<Rect> reported;
  canvas.onChange = [&](const Rect& r) { reported.push_back(r); };
  // Before a renderer is set, text has no size and draws nothing.
  canvas.textOut(2, 3, "ab");  // no renderer: no area, nothing drawn
  EXPECT_EQ(canvas.textExtent("ab"), (Size{0, 0}));
  EXPECT_EQ(canvas.pixel(2, 3), clWhite);

  const scene::BoxText boxes;
  setTextRenderer(&boxes);
  canvas.font.pixelHeight = 10;
  canvas.font.color = clRed;
  canvas.brush.color = clNavy;
  canvas.pen.color = clGreen;
  reported.clear();
  canvas.textOut(2, 3, "a b");
  const Size size = canvas.textExtent("a b");
  EXPECT_EQ(size, (Size{18, 12}));
  // The text's box is filled with the brush colour over that whole size, and the glyph boxes start
  // one pixel in and two down, at (3, 5), in the font colour.
  EXPECT_EQ(canvas.pixel(2, 3), clNavy);  // the box
  EXPECT_EQ(canvas.pixel(2 + 17, 3 + 11), clNavy);
  EXPECT_EQ(canvas.pixel(2 + 18, 3), clWhite);
  EXPECT_EQ(canvas.pixel(3, 5), clRed);  // a glyph
  // The pen moves to the right end of the text, 2 + 18 = 20, on the same row.
  EXPECT_EQ(canvas.penPos(), (Point{20, 3}));
  EXPECT_EQ(canvas.pen.color, clGreen);  // the canvas's drawing state is its own
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), (Rect{2, 3, 18, 12}));
  canvas.brush.style = BrushStyle::Clear;
  // With a clear brush and only blanks, nothing is drawn, so the white shows through.
  canvas.textOut(30, 3, "  ");
  EXPECT_EQ(canvas.pixel(30, 3), clWhite);
  // The renderer is set for the whole program and boxes ends with this test, so it is taken away
  // again here.
  setTextRenderer(nullptr);
}
