/*
 * Tests of the battlefield's drawing: where soldiers stand, how figures, shots and hits look, and
 * what the board draws. Each test builds a Board fixture with a canvas, run parameters, a field
 * and a record of pauses, then checks canvas pixels. Each recorded pause holds its duration and an
 * image of the canvas at that moment. Flashes and bursts are checked in those images, and the
 * canvas afterwards must show them wiped. The helpers turn images into pixel sets and bounding
 * boxes of change.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/battlesim/desktop/fixtures.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/core/random.h"

using namespace battlesim;
using namespace battlesim::testing;
using namespace toolkit;
using std::chrono::milliseconds;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Offsets from `origin` of the pixels in `area` that differ from `background`.
PixelSet pixelsAround(const QImage& image, QPoint origin, QRect area, QRgb background) {
  // Both edges of `area` are inclusive, so QRect(180, 30, 40, 40) scans x 180..219 and y 30..69. A
  // pixel at (198, 42) with origin (200, 50) is stored as (-2, -8).
  PixelSet out;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background) out.insert({x - origin.x(), y - origin.y()});
  return out;
}

// Bounding box of the pixels that differ between two images of one size.
QRect changedArea(const QImage& before, const QImage& after) {
  // Starts as a null rect; OR-ing a null rect with a 1x1 rect yields that rect, so equal images
  // give a null box. The scan uses `before`'s size, so `after` must be at least as large.
  QRect box;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// QImage::pixel includes alpha, so expected colours go through QColor::rgb() to compare equal.
QRgb rgb(TColor c) { return toQColor(c).rgb(); }

}  // namespace

TEST(slotPosition, FillsColumnsOfTwentyOutwardFromTheMiddle) {
  struct Case { int side, n; Point at; };
  // Slots go 20 pixels apart down a column from y 50, so n = 20 gives 50 + 19·20 = 430. Columns
  // step 40 outward: Left n = 100 is the fifth column, at 200 - 4·40 = 40, and Right n = 100 is at
  // 400 + 4·40 = 560.
  const Case cases[] = {{Left, 1, {200, 50}},   {Left, 20, {200, 430}}, {Left, 21, {160, 50}},
                        {Left, 40, {160, 430}}, {Left, 100, {40, 430}}, {Right, 1, {400, 50}},
                        {Right, 20, {400, 430}}, {Right, 21, {440, 50}}, {Right, 100, {560, 430}}};
  for (const Case& c : cases) {
    const Point p = slotPosition(c.side, c.n);
    EXPECT_EQ(QPoint(p.x, p.y), QPoint(c.at.x, c.at.y)) << c.side << "/" << c.n;
  }
}

TEST(Battlefield, FiguresAreMirrorImagesWithTheHeadKeptAtDiameterTwo) {
  Board b;
  b.canvas.brush.color = clGreen;
  b.canvas.rectangle(0, 0, Board::Width, Board::Height);
  // The brush is left navy, yet the Right figure must still come out maroon (checked below), so
  // each side's colour cannot come from the brush.
  b.canvas.brush.color = clNavy;  // as the board leaves it
  b.field.drawSoldier(Left, 1);
  b.field.drawSoldier(Right, 1);
  const QImage img = imageOf(b.canvas);
  const QRgb green = rgb(clGreen);
  const PixelSet left = pixelsAround(img, {200, 50}, QRect(180, 30, 40, 40), green);
  const PixelSet right = pixelsAround(img, {400, 50}, QRect(380, 30, 40, 40), green);
  for (auto [dx, dy] : left) EXPECT_EQ(img.pixel(200 + dx, 50 + dy), rgb(clNavy));
  for (auto [dx, dy] : right) EXPECT_EQ(img.pixel(400 + dx, 50 + dy), rgb(clMaroon));

  // Above the rifle (rows up to y - 6) only the head: (198,42)-(200,44) and (400,42)-(402,44).
  PixelSet leftHead, rightHead, leftBody, rightBodyMirrored;
  // Rows at dy <= -6 count as head. The head is expected only in rows -8 and -7, so row -6 must
  // hold no pixel.
  for (auto p : left) (p.second <= -6 ? leftHead : leftBody).insert(p);
  for (auto p : right) (p.second <= -6 ? rightHead : rightBodyMirrored).insert(p);
  EXPECT_EQ(leftHead, (PixelSet{{-2, -8}, {-1, -8}, {-2, -7}, {-1, -7}}));
  EXPECT_EQ(rightHead, (PixelSet{{0, -8}, {1, -8}, {0, -7}, {1, -7}}));
  // Below the head, the Left figure is the Right one mirrored about the slot's x.
  PixelSet mirrored;
  // Negating dx mirrors about the slot's x: a Right pixel at offset +3 must match a Left pixel at
  // -3.
  for (auto [dx, dy] : rightBodyMirrored) mirrored.insert({-dx, dy});
  EXPECT_EQ(leftBody, mirrored);
  // The rifle lies level at y - 5 and ends at the muzzle, pointing at the other side.
  for (int x = 201; x <= 209; ++x) EXPECT_EQ(img.pixel(x, 45), rgb(clNavy)) << x;
  EXPECT_EQ(img.pixel(210, 45), green);
  for (int x = 391; x <= 399; ++x) EXPECT_EQ(img.pixel(x, 45), rgb(clMaroon)) << x;
  EXPECT_EQ(img.pixel(390, 45), green);
}

TEST(Battlefield, ShotFlashesBeyondTheMuzzleAndIsWipedAfterTheShortPauseWhenSlowedDown) {
  struct Case { int side, flashX; bool slowDown; };
  // The flash starts one pixel past the muzzle: Left muzzle at 209, flash at 211..215. Right
  // muzzle at 391, flash at 386..390.
  for (const Case c : {Case{Left, 211, true}, Case{Right, 386, true}, Case{Left, 211, false},
                       Case{Right, 386, false}}) {
    SCOPED_TRACE(::testing::Message() << "side " << c.side << " slow " << c.slowDown);
    Board b;
    b.parameters.slowDown = c.slowDown;
    b.canvas.brush.color = clGreen;
    b.canvas.rectangle(0, 0, Board::Width, Board::Height);
    b.field.drawSoldier(c.side, 1);
    const QImage before = imageOf(b.canvas);
    b.field.drawShot(c.side, 1);
    // In both modes the canvas ends unchanged; the flash is seen only in the pause's image.
    EXPECT_EQ(imageOf(b.canvas), before);  // wiped, the figure untouched
    EXPECT_EQ(b.canvas.pen.color, clGreen);
    EXPECT_EQ(b.canvas.brush.color, clGreen);
    // Without slow down, drawShot takes no pause at all.
    if (!c.slowDown) {
      EXPECT_TRUE(b.pauses.empty());
      continue;
    }
    ASSERT_EQ(b.pauses.size(), 1u);
    EXPECT_EQ(b.pauses[0].first, milliseconds(20));
    const QImage& shown = b.pauses[0].second;
    // The flash spans 5 by 3 pixels: x flashX..flashX+4 and y 44..46, centred on the rifle's row
    // 45.
    EXPECT_EQ(changedArea(before, shown), QRect(c.flashX, 44, 5, 3));
    const int x = c.flashX;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shown.pixel(x + i, 45), rgb(clYellow)) << i;
    for (QPoint p : {QPoint(x + 4, 45), QPoint(x + 1, 44), QPoint(x + 2, 44), QPoint(x + 2, 46),
                     QPoint(x + 3, 46)})
      EXPECT_EQ(shown.pixel(p), rgb(clRed)) << p.x() << "," << p.y();
  }
}

TEST(Battlefield, HitBurstsFromItsSquareAndWipesOnlyThatSoldier) {
  for (bool slowDown : {true, false}) {
    SCOPED_TRACE(slowDown);
    Board b;
    // With 100 per side, slot 22 has neighbours on every side, so the test can show that they are
    // left intact.
    b.parameters.initialStrength = {{100, 100}};
    b.parameters.slowDown = slowDown;
    b.field.drawBoard();
    const QImage before = imageOf(b.canvas);
    ScriptedSource source;
    // a, b = 10: from the square's top left; a, b = -9: from its bottom right; then from the slot.
    source.addInteger(19).addInteger(19).addInteger(0).addInteger(0);
    // From the mapping in the comment above (19 gives 10, 0 gives -9), a draw of 9 gives 0, so
    // these strokes start at the slot. That makes 40 pairs, or 80 draws in all.
    for (int i = 0; i < 38; ++i) source.addInteger(9).addInteger(9);
    b.field.drawHit(Left, 22, source);  // at (160, 70)
    // The source empties exactly, and each of the 80 draws was asked with bound 20, so drawHit
    // draws once for each integer scripted.
    EXPECT_EQ(source.remaining(), 0u);
    EXPECT_EQ(source.bounds(), std::deque<int>(80, 20));
    // With slow down, the burst's 50 ms pause is the only one; without it, a 20 ms pause follows
    // the 50 ms one.
    const std::vector<milliseconds> expected =
        slowDown ? std::vector{milliseconds(50)} : std::vector{milliseconds(50), milliseconds(20)};
    std::vector<milliseconds> taken;
    for (auto& p : b.pauses) taken.push_back(p.first);
    EXPECT_EQ(taken, expected);
    const QImage& burst = b.pauses[0].second;
    // The square's corners (160 ± 10, 70 ± 10 less one) and the slot's column down to y + 6 must
    // show the burst's colour.
    for (QPoint p : {QPoint(150, 60), QPoint(169, 79), QPoint(160, 70), QPoint(160, 76)})
      EXPECT_EQ(burst.pixel(p), rgb(clYellow)) << p.x() << "," << p.y();
    EXPECT_EQ(burst.pixel(160, 77), before.pixel(160, 77));  // the strokes stop short of (x, y+7)
    const QRect square(150, 60, 20, 20);
    // The burst stays inside the square x 150..169, y 60..79.
    EXPECT_TRUE(square.contains(changedArea(before, burst)));
    // Afterwards the square is field green and nothing outside it changed: the
    // neighbours 20 pixels above and below and 40 to the sides keep their figures.
    const QImage after = imageOf(b.canvas);
    // ASSERT ends the test at the first wrong pixel rather than reporting each pixel of the image.
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x) {
        if (square.contains(x, y)) {
          ASSERT_EQ(after.pixel(x, y), rgb(clGreen)) << x << "," << y;
        } else {
          ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
        }
      }
    EXPECT_EQ(b.canvas.pen.color, clGreen);
    EXPECT_EQ(b.canvas.brush.color, clGreen);
  }
}

// A stop (or the window's close) ends a run by an exception out of a pause:
// the shot's flash and the hit's burst are wiped all the same, as their
// animations end.
TEST(Battlefield, AStopDuringAShotOrAHitLeavesNoFlashOrBurst) {
  for (bool hit : {false, true}) {
    SCOPED_TRACE(hit ? "hit" : "shot");
    Board b;
    b.parameters.initialStrength = {{100, 100}};
    b.parameters.slowDown = true;
    b.field.drawBoard();
    // A second Battlefield on the same canvas and parameters, whose every pause throws RunStopped,
    // so each drawing stops at its first pause.
    Battlefield stopped(b.canvas, b.parameters, [] { return Size{Board::Width, Board::Height}; },
                        [](milliseconds) { throw RunStopped{}; });
    const QImage before = imageOf(b.canvas);
    if (hit) {
      ScriptedSource source;
      // One (0, 19) pair per stroke, in the same two-integer form as the hit test above.
      for (int i = 0; i < HitBurstStrokes; ++i) source.addInteger(0).addInteger(19);
      EXPECT_THROW(stopped.drawHit(Right, 1, source), RunStopped);
      // The soldier hit is gone, as after the whole burst; nothing else changed.
      const QRect square(390, 40, 20, 20);
      const QImage after = imageOf(b.canvas);
      for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
          ASSERT_EQ(after.pixel(x, y), square.contains(x, y) ? rgb(clGreen) : before.pixel(x, y))
              << x << "," << y;
    } else {
      EXPECT_THROW(stopped.drawShot(Left, 1), RunStopped);
      // The flash is wiped even though the pause threw.
      EXPECT_EQ(imageOf(b.canvas), before);
    }
  }
}

TEST(Battlefield, BoardPixelsAtTheirPlaces) {
  Board b;
  b.field.drawBoard();
  struct Case { int x, y; TColor c; };
  // The green field reaches (578, 448) inside a navy frame, and the chart's white box runs from
  // (31, 456) to (568, 703).
  const Case cases[] = {
      {0, 0, clNavy},        {Board::Width - 1, Board::Height - 1, clNavy},
      {21, 21, clGreen},     {578, 448, clGreen},   {579, 300, clNavy},  {300, 449, clNavy},
      {30, 455, clNavy},     {31, 456, clWhite},    {568, 703, clWhite}, {569, 704, clNavy},
      {570, 600, clNavy},    {300, 705, clNavy},
      // The axes: up the left edge of the frame and along its bottom.
      {50, 480, clBlack},    {50, 679, clBlack},    {50, 680, clBlack},  {549, 680, clBlack},
      {50, 479, clWhite},    {550, 681, clWhite},
      // Ticks of 0, 50 and 100 soldiers: x 47..52.
      {47, 680, clBlack},    {52, 580, clBlack},    {53, 580, clWhite},  {46, 580, clWhite},
      {47, 480, clBlack},    {52, 480, clBlack},    {53, 480, clWhite},
      // Ticks of rounds 1..20: y 677..679 at x 75..550.
      {75, 677, clBlack},    {75, 679, clBlack},    {75, 676, clWhite},  {550, 677, clBlack},
      {550, 679, clBlack},   {550, 680, clWhite},   {76, 678, clWhite},  {525, 677, clBlack},
  };
  // Canvas::pixel returns a TColor, so these compare without going through rgb().
  for (const Case& c : cases) EXPECT_EQ(b.canvas.pixel(c.x, c.y), c.c) << c.x << "," << c.y;
}

TEST(Battlefield, BoardTextsAndReadouts) {
  Board b;
  b.parameters.hitProbability = {{1, 0.25}};
  b.parameters.initialStrength = {{100, 1}};
  b.parameters.slowDown = false;
  b.field.drawBoard();
  // Probabilities are shown with two decimals, and counts as plain integers.
  EXPECT_EQ(probabilityText(1), "1.00");
  EXPECT_EQ(probabilityText(0.1), "0.10");
  EXPECT_EQ(countText(100), "100");
  struct Case { int x, y; QString text; int points; TColor color, box; };
  const Case cases[] = {
      {290, 682, "Round", 12, clBlack, clWhite},
      {40, 460, "N left", 12, clBlack, clWhite},
      {650, 10, "Shooting Simulation", 24, clYellow, clNavy},
      {700, 100, "Left-Wing", 12, clYellow, clNavy},
      {800, 100, "Right-Wing", 12, clYellow, clNavy},
      {600, 120, "Pr(hit)", 12, clYellow, clNavy},
      {600, 140, "N(initial)", 12, clYellow, clNavy},
      {600, 160, "N(final)", 12, clYellow, clNavy},
      {720, 120, "1.00", 12, clWhite, clNavy},
      {820, 120, "0.25", 12, clWhite, clNavy},
      {720, 140, "100", 12, clWhite, clNavy},
      {820, 140, "1", 12, clWhite, clNavy},
      {660, 200, "Slow down: Off", 12, clWhite, clNavy},
  };
  const QImage img = imageOf(b.canvas);
  for (const Case& c : cases)
    EXPECT_TRUE(showsText(img, {c.x, c.y}, c.text, c.points, c.color, c.box)) << c.text.toStdString();
  // The N(final) row stays empty until a battle ends.
  const QImage finals = img.copy(720, 160, 200, 16);
  for (int y = 0; y < finals.height(); ++y)
    for (int x = 0; x < finals.width(); ++x) ASSERT_EQ(finals.pixel(x, y), rgb(clNavy));
  // What the board leaves behind for the final texts.
  EXPECT_EQ(b.canvas.brush.style, BrushStyle::Solid);
  EXPECT_EQ(b.canvas.brush.color, clNavy);
  EXPECT_EQ(b.canvas.pen.color, clMaroon);
  EXPECT_EQ(b.canvas.pen.width, 1);
  EXPECT_EQ(b.canvas.font.name, "Times New Roman");
  EXPECT_TRUE(b.canvas.font.bold);
  EXPECT_EQ(b.canvas.font.pixelHeight, 16);
  EXPECT_EQ(b.canvas.font.color, clWhite);

  // drawBoard can redraw the same Board; only the slow-down readout is checked again.
  b.parameters.slowDown = true;
  b.field.drawBoard();
  EXPECT_TRUE(showsText(imageOf(b.canvas), {660, 200}, QStringLiteral("Slow down: On"), 12, clWhite));
}

TEST(Battlefield, BoardDrawsInitialStrengthSoldiersPerSide) {
  Board b;
  // 21 Left soldiers fill the first column and one slot of the second, so Left 22 and Right 2 stay
  // empty.
  b.parameters.initialStrength = {{21, 1}};
  b.field.drawBoard();
  struct Case { int side, n; bool standing; };
  for (const Case c : {Case{Left, 1, true}, Case{Left, 21, true}, Case{Left, 22, false},
                       Case{Right, 1, true}, Case{Right, 2, false}}) {
    const QPoint p = toQPoint(slotPosition(c.side, c.n));
    // The head's top-left pixel sits at (-2, -8) from a Left slot and (0, -8) from a Right one, as
    // in the figures test.
    const QPoint head = p + QPoint(c.side == Left ? -2 : 0, -8);
    EXPECT_EQ(b.canvas.pixel(head.x(), head.y()),
              c.standing ? (c.side == Left ? clNavy : clMaroon) : clGreen)
        << c.side << "/" << c.n;
  }
}
