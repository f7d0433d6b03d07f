/*
 * Draws the two chart boxes on a Canvas and formats log lines. A fresh frame comes first, then the
 * optional legend, capacity line and scales, then one segment per option for each block.
 * drawScales relies on the frame's caption position and font so that it can blank the caption and
 * redraw it elsewhere.
 */
#include "commutesim/core/charts.h"

#include <algorithm>

#include "toolkit/core/number_text.h"
#include "toolkit/core/translate.h"

using namespace toolkit;

namespace commutesim {

namespace {

// Where the frame writes the horizontal axis's caption, and in what font
// (the frame's title font, bold, at 10 points).
constexpr int RoundCaptionX = ChartWidth / 2 - 30;
// drawFrame and drawScales share these coordinates, so drawScales blanks the caption exactly where
// the frame wrote it.
constexpr int RoundCaptionY = ChartHeight - 15;
// drawFrame writes its captions in this font, so the size that drawScales measures matches the
// text it erases.
void setCaptionFont(Canvas& canvas) {
  canvas.font.name = "Times New Roman";
  canvas.font.bold = true;
  canvas.font.color = clBlack;
  canvas.font.setPointSize(10);
}

// The outline is drawn to the window's size, not to the box's size.
void drawFrame(Canvas& canvas, std::string_view title, int titleX, int windowWidth,
               int windowHeight) {
  canvas.pen.color = clBlack;
  canvas.brush = {clWhite, BrushStyle::Solid};
  canvas.rectangle(0, 0, windowWidth, windowHeight);

  canvas.font.name = "Times New Roman";
  canvas.font.bold = true;
  canvas.font.color = clNavy;
  canvas.font.setPointSize(11);
  canvas.textOut(titleX, 2, title);

  canvas.pen.color = clBlack;
  canvas.moveTo(AxisLeft, AxisTop);
  canvas.lineTo(AxisLeft, AxisBottom);
  canvas.moveTo(AxisLeft, AxisBottom);
  canvas.lineTo(AxisRight, AxisBottom);

  setCaptionFont(canvas);
  canvas.textOut(AxisLeft, 16, "frequency");
  canvas.textOut(RoundCaptionX, RoundCaptionY, "Round");
}

// With AxisBottom 330 and 5 units per pixel, a sum of 1000 maps to row 330 - 200 = 130. A sum of
// 1500 maps to row 30, which is AxisTop. A sum of 1002 maps to 129.6, which rounds to 130.
int plotY(int blockSum) {
  return roundHalfEven(AxisBottom - static_cast<double>(blockSum) / UnitsPerPixel);
}

}  // namespace

void clearChart(Canvas& canvas) {
  canvas.pen.color = clWindow;
  canvas.brush = {clWindow, BrushStyle::Solid};
  canvas.rectangle(0, 0, canvas.width(), canvas.height());
}

void framePassengerChart(Canvas& canvas, int windowWidth, int windowHeight) {
  drawFrame(canvas, "N passengers", ChartWidth / 2 - 50, windowWidth, windowHeight);
}

void framePreferenceChart(Canvas& canvas, int windowWidth, int windowHeight) {
  drawFrame(canvas, "N(Pr>.5)", ChartWidth / 2 - 70, windowWidth, windowHeight);
}

void plotSegments(Canvas& canvas, int iteration, const Counts& previous, const Counts& current) {
  // At iteration 10 the segment runs from x 10 to x 30. At iteration 100 it ends at x 210, which
  // is AxisRight.
  const int xStart = AxisLeft + PixelsPerIteration * (iteration - BlockLength);
  const int xEnd = AxisLeft + PixelsPerIteration * iteration;
  for (int k = 0; k < OptionCount; ++k) {
    canvas.pen.color = OptionColours[k];
    canvas.moveTo(xStart, plotY(previous[k]));
    canvas.lineTo(xEnd, plotY(current[k]));
  }
}

void drawLegend(Canvas& canvas) {
  KeepDrawingState keep(canvas);
  canvas.font.name = "Times New Roman";
  canvas.font.bold = true;
  canvas.font.setPointSize(10);
  canvas.brush = {clWhite, BrushStyle::Solid};
  for (int k = 0; k < OptionCount; ++k) {
    // The entries sit at x 110, 130, ..., 190: an 8-pixel stroke in the option's colour, followed
    // by its number 10 pixels right of the stroke's start.
    const int x = 110 + 20 * k;
    canvas.pen.color = OptionColours[k];
    canvas.moveTo(x, 23);
    canvas.lineTo(x + 8, 23);
    canvas.font.color = OptionColours[k];
    canvas.textOut(x + 10, 16, std::to_string(k + 1));
  }
}

// The level allows level x 100 passengers in each of 10 iterations. Level 0.2 gives a sum of 200
// and row 330 - 40 = 290. The rounding absorbs any error in a product such as 0.1 x 1000.
int capacityRow(double level) { return plotY(roundHalfEven(level * AgentCount * BlockLength)); }

void drawCapacityLine(Canvas& canvas, double level) {
  KeepDrawingState keep(canvas);
  canvas.pen.color = clGray;
  canvas.pen.style = PenStyle::Dot;
  const int y = capacityRow(level);
  canvas.moveTo(AxisLeft + 1, y);
  canvas.lineTo(AxisRight + 1, y);
  canvas.pen.style = PenStyle::Solid;
}

void drawScales(Canvas& canvas) {
  KeepDrawingState keep(canvas);
  canvas.font.name = "Arial";
  canvas.font.bold = false;
  canvas.font.color = clBlack;
  canvas.font.pixelHeight = ScaleTextHeight;
  canvas.brush = {clWhite, BrushStyle::Solid};
  canvas.pen.color = clBlack;
  const int lineHeight = canvas.textExtent("0").height;
  // The steps of 250 land on rows 330, 280, ..., 30, so the top tick reaches AxisTop.
  for (int sum = 0; sum <= 1500; sum += 250) {
    const int y = plotY(sum);
    canvas.moveTo(AxisLeft, y);
    canvas.lineTo(AxisLeft + 4, y);
    // 0 is where the axes meet; 1500 would touch the "frequency" caption.
    if (sum > 0 && sum < 1500) canvas.textOut(AxisLeft + 6, y - lineHeight / 2, std::to_string(sum));
  }
  // A tick at the end of every block, longer at 50 and 100, which are numbered.
  for (int iteration = BlockLength; iteration <= IterationLimit; iteration += BlockLength) {
    const int x = AxisLeft + PixelsPerIteration * iteration;
    canvas.moveTo(x, AxisBottom);
    canvas.lineTo(x, AxisBottom + (iteration % 50 == 0 ? 4 : 3));
  }
  const std::string_view fifty = "50", hundred = "100";
  // The 50 tick is at x 110, and the text is centred under it by half its measured width.
  const int fiftyX = AxisLeft + PixelsPerIteration * 50 - canvas.textExtent(fifty).width / 2;
  // 100 ends at the box's right edge, as near its tick as the box allows.
  const int hundredX = std::min(AxisLeft + PixelsPerIteration * 100 - canvas.textExtent(hundred).width / 2,
                                ChartWidth - 1 - canvas.textExtent(hundred).width);
  // The axis caption makes way: from under iteration 40 to between the axis
  // and the number 50.
  {
    KeepDrawingState caption(canvas);
    setCaptionFont(canvas);
    const std::string_view text = "Round";
    const Size size = canvas.textExtent(text);
    // The brush is still the white one set above, so the rectangle blanks the caption that the
    // frame drew.
    canvas.pen.color = clWhite;
    canvas.rectangle(RoundCaptionX, RoundCaptionY, RoundCaptionX + size.width,
                     RoundCaptionY + size.height);
    // The left edge (AxisLeft + fiftyX - width) / 2 centres the caption between the axis start and
    // the left edge of the "50".
    canvas.textOut((AxisLeft + fiftyX - size.width) / 2, RoundCaptionY, text);
  }
  canvas.textOut(fiftyX, AxisBottom + 4, fifty);
  canvas.textOut(hundredX, AxisBottom + 4, hundred);
}

std::string logLine(const Counts& choiceCounts, const Counts& preferenceCounts) {
  std::string line;
  for (int n : choiceCounts) line += std::to_string(n) + ' ';
  for (int n : preferenceCounts) line += std::to_string(n) + ' ';
  // cutText keeps at most LogLineLength characters of the ten numbers and their spaces.
  return cutText(line, LogLineLength);
}

}  // namespace commutesim
