/*
 * Draws a battle on a Canvas: the navy board with its green field, readouts and soldiers, the
 * strength chart panel, each shot's flash and each hit's burst, chart segments and final texts. A
 * flash or burst is recorded in shown_ and shownAt_, so that wipe can paint it over with field
 * green before the next mark or when the shot's pause ends. drawBoard drops that record because it
 * repaints everything. Bursts draw from bursts_, which startBursts seeds apart from the battle's
 * source. drawFinalTexts relies on the font state drawBoard leaves behind.
 */
#include "battlesim/core/battlefield.h"

#include "toolkit/core/number_text.h"
#include "toolkit/core/translate.h"

using namespace toolkit;

namespace battlesim {

// Soldiers fill each column top to bottom. For n equal to SlotsPerColumn, n % SlotsPerColumn is 0,
// so row becomes SlotsPerColumn, the last row of column 0. The next n starts column 1 at row 1.
// SlotOrigin and ColumnStep are per side.
Point slotPosition(int side, int n) {
  const int column = (n - 1) / SlotsPerColumn;
  int row = n % SlotsPerColumn;
  if (row == 0) row = SlotsPerColumn;
  return Point{SlotOrigin[side].x + column * ColumnStep[side],
               SlotOrigin[side].y + (row - 1) * RowStep};
}

// Both readouts pass through cutText with width 5; drawBoard writes 7 blanks before each one to
// clear the old text.
std::string probabilityText(double p) { return cutText(fixedSignificantText(p, 5, 2), 5); }
std::string countText(int n) { return cutText(std::to_string(n), 5); }

Battlefield::Battlefield(Canvas& canvas, const RunParameters& parameters,
                         std::function<Size()> windowSize, Pause pause)
    : canvas_(canvas),
      parameters_(parameters),
      windowSize_(std::move(windowSize)),
      pause_(std::move(pause)) {}

// Seeds only the display's burst source, through displaySeed; the battle's own source is not
// touched here.
void Battlefield::startBursts(std::uint64_t runSeed) { bursts_.seed(displaySeed(runSeed)); }

// The two-argument form the battle calls; it supplies bursts_ as the burst's random source.
void Battlefield::drawHit(int side, int n) { drawHit(side, n, bursts_); }

void Battlefield::drawSoldier(int side, int n) {
  const Point p = slotPosition(side, n);
  // A copy, mirrored in x for Left so the two sides' figures face opposite ways. Entry 7 is a
  // size, not an offset, so it keeps its sign.
  std::array<Offset, 16> f = FigureTable;
  if (side == Left)
    for (std::size_t e = 0; e < f.size(); ++e)
      if (e != 7) f[e].x = -f[e].x;  // entry 7 is the head's diameter
  auto moveTo = [&](int e) { canvas_.moveTo(p.x + f[e].x, p.y + f[e].y); };
  auto lineTo = [&](int e) { canvas_.lineTo(p.x + f[e].x, p.y + f[e].y); };
  canvas_.pen.color = side == Left ? clNavy : clMaroon;
  // Body and front leg.
  moveTo(0);
  lineTo(1);
  lineTo(2);
  lineTo(3);
  // Back leg.
  moveTo(1);
  lineTo(4);
  lineTo(5);
  // Head.
  const int cx = p.x + f[6].x, cy = p.y + f[6].y, h = f[7].x / 2;
  canvas_.ellipse(cx - h, cy - h, cx + h, cy + h);
  // Arms.
  moveTo(0);
  lineTo(8);
  lineTo(9);
  lineTo(10);
  moveTo(0);
  lineTo(11);
  lineTo(12);
  // Rifle.
  moveTo(13);
  lineTo(14);
  lineTo(15);
}

void Battlefield::showShot(int side, int n) {
  wipe();
  const Point p = slotPosition(side, n);
  // Just beyond the muzzle, at the rifle's height.
  const int x = p.x + (side == Left ? 11 : -14), y = p.y - 5;
  canvas_.pen.color = clRed;
  canvas_.moveTo(x, y);
  canvas_.lineTo(x + 2, y - 1);
  canvas_.lineTo(x + 4, y);
  canvas_.lineTo(x + 2, y + 1);
  canvas_.lineTo(x, y);
  canvas_.pen.color = clYellow;
  canvas_.moveTo(x, y);
  canvas_.lineTo(x + 4, y);
  canvas_.pen.color = clGreen;
  canvas_.brush.color = clGreen;
  // Recorded so that wipe knows what to paint over and where.
  shown_ = Shown::Flash;
  shownAt_ = Point{x, y};
}

void Battlefield::drawShot(int side, int n) {
  showShot(side, n);
  // Wiped after the pause, and also when the run ends during it (by a stop,
  // or the window's close): no flash is left on the soldier.
  const AtScopeEnd wiped([&] { wipe(); });
  // When flashPause gives no hold there is no pause, but the flash is still wiped at scope end.
  if (const auto hold = flashPause(parameters_)) pause_(*hold);
}

void Battlefield::showHit(int side, int n) { showHit(side, n, bursts_); }

void Battlefield::wipe() {
  // std::exchange clears the record first, so a second wipe, such as the scope-end one after an
  // earlier wipe, paints nothing.
  const Shown shown = std::exchange(shown_, Shown::Nothing);
  if (shown == Shown::Nothing) return;
  const int x = shownAt_.x, y = shownAt_.y;
  canvas_.pen.color = clGreen;
  canvas_.brush.color = clGreen;
  if (shown == Shown::Flash) canvas_.rectangle(x, y - 2, x + 5, y + 2);
  // One row of one column exactly: the neighbours are untouched.
  else canvas_.rectangle(x - 10, y - 10, x + 10, y + 10);
}

void Battlefield::drawBoard() {
  shown_ = Shown::Nothing;  // painted over
  // Read on every draw, so the navy background fills the window's current size.
  const Size window = windowSize_();
  canvas_.brush.style = BrushStyle::Solid;
  canvas_.brush.color = clNavy;
  canvas_.pen.color = clNavy;
  canvas_.pen.width = 1;
  canvas_.rectangle(0, 0, window.width, window.height);
  // The field.
  canvas_.brush.color = clGreen;
  canvas_.rectangle(20, 20, 580, 450);
  drawChartPanel();
  // Title, labels and readouts on the navy background.
  canvas_.pen.color = clNavy;
  canvas_.brush.color = clNavy;
  canvas_.font.color = clYellow;
  canvas_.font.setPointSize(24);
  canvas_.textOut(650, 10, "Shooting Simulation");
  canvas_.font.setPointSize(12);
  canvas_.textOut(700, 100, "Left-Wing");
  canvas_.textOut(800, 100, "Right-Wing");
  canvas_.textOut(600, 120, "Pr(hit)");
  canvas_.textOut(600, 140, "N(initial)");
  canvas_.textOut(600, 160, "N(final)");
  canvas_.font.color = clWhite;
  // Each readout is first overwritten with 7 blanks and then written. Its x is 620 + 100 * side,
  // so 720 for Left and 820 for Right, beside their column labels.
  const std::string blank7(7, ' ');
  for (int i = Left; i <= Right; ++i) {
    canvas_.textOut(620 + 100 * i, 120, blank7);
    canvas_.textOut(620 + 100 * i, 120, probabilityText(parameters_.hitProbability[i]));
  }
  for (int i = Left; i <= Right; ++i) {
    canvas_.textOut(620 + 100 * i, 140, blank7);
    canvas_.textOut(620 + 100 * i, 140, countText(parameters_.initialStrength[i]));
  }
  canvas_.textOut(660, 200, std::string(20, ' '));
  canvas_.textOut(660, 200, parameters_.slowDown ? "Slow down: On"
                                                 : "Slow down: Off");
  // Drawn for slots 1 up to the initial strength, the same slot numbers the battle passes to
  // drawShot and drawHit.
  for (int side = Left; side <= Right; ++side)
    for (int n = 1; n <= parameters_.initialStrength[side]; ++n) drawSoldier(side, n);
}

void Battlefield::drawChartPanel() {
  canvas_.brush.style = BrushStyle::Solid;
  canvas_.pen.color = clNavy;  // the panel's outline is the board's colour
  canvas_.pen.width = 1;
  const Frame c = ChartFrame;
  canvas_.brush.color = clWhite;
  // With ChartFrame {50, 480, 550, 680}, the white panel runs from (30, 455) to (570, 705).
  canvas_.rectangle(c.left - 20, c.top - 25, c.right + 20, c.bottom + 25);
  // Axes and ticks: 0, 50 and 100 soldiers up, rounds 1..20 across.
  canvas_.pen.color = clBlack;
  canvas_.moveTo(c.left, c.top);
  canvas_.lineTo(c.left, c.bottom);
  canvas_.lineTo(c.right, c.bottom);
  for (int i = 1; i <= 3; ++i) {
    // i = 1, 2, 3 gives y = 680, 580, 480, that is 0, 50 and 100 soldiers, matching chartPointAt's
    // 2 pixels per soldier.
    const int y = c.bottom - ((c.bottom - c.top) / 2) * (i - 1);
    canvas_.moveTo(c.left - 3, y);
    canvas_.lineTo(c.left + 3, y);
  }
  for (int i = 1; i <= 20; ++i) {
    // x runs from 75 to 550 in steps of 25, the same step chartPointAt gets from nearbyint(500 /
    // 20), so round r's chart segment ends on tick r.
    const int x = c.left + 25 * i;
    canvas_.moveTo(x, c.bottom - 3);
    canvas_.lineTo(x, c.bottom);
  }
  // Bold stays set after this; the board's later text and drawFinalTexts inherit it.
  canvas_.font.name = "Times New Roman";
  canvas_.font.color = clBlack;
  canvas_.font.bold = true;
  canvas_.font.setPointSize(12);
  canvas_.textOut((c.right - c.left) / 2 + 40, c.bottom + 2, "Round");
  canvas_.textOut(c.left - 10, c.top - 20, "N left");
}

void Battlefield::drawChartSegment(int side, BoardPoint from, BoardPoint to) {
  // The same colours as the soldiers: navy for Left, maroon for Right.
  canvas_.pen.color = side == Left ? clNavy : clMaroon;
  canvas_.moveTo(from.x, from.y);
  canvas_.lineTo(to.x, to.y);
}

void Battlefield::drawFinalTexts(const PerSide<int>& liveStrength, int finalRound) {
  // In the font the board left behind: bold 12 point white on navy.
  canvas_.brush.color = clNavy;
  // The N(final) row at y 160, at the same x as the other readouts.
  for (int i = Left; i <= Right; ++i) canvas_.textOut(620 + 100 * i, 160, countText(liveStrength[i]));
  canvas_.font.color = clYellow;
  // The round readout, in yellow and cut to 20 characters.
  canvas_.textOut(680, 280, cutText("Final Round:" + std::to_string(finalRound), 20));
}

}  // namespace battlesim
