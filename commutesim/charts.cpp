/*
 * Draws the two chart frames and the per-option line segments on a Canvas, and builds the text of
 * one log line. A chart gets its frame first; after that, each block adds one segment per option,
 * drawn by plotSegments from the previous block's sums to the current block's sums.
 */
#include "commutesim/charts.h"

#include "toolkit/numeric.h"

using namespace toolkit;

namespace commutesim {

namespace {

// The canvas keeps its pen, brush and font between calls, so each one is set before the piece that
// uses it.
void drawFrame(Canvas& canvas, const QString& title, int titleX, int windowWidth,
               int windowHeight) {
  canvas.pen.color = clBlack;
  canvas.brush = {clWhite, BrushStyle::Solid};
  canvas.rectangle(0, 0, windowWidth, windowHeight);

  canvas.font.name = QStringLiteral("Times New Roman");
  canvas.font.bold = true;
  canvas.font.color = clNavy;
  canvas.font.setPointSize(11);
  canvas.textOut(titleX, 2, title);

  canvas.pen.color = clBlack;
  canvas.moveTo(AxisLeft, AxisTop);
  canvas.lineTo(AxisLeft, AxisBottom);
  canvas.moveTo(AxisLeft, AxisBottom);
  canvas.lineTo(AxisRight, AxisBottom);

  canvas.font.color = clBlack;
  canvas.font.setPointSize(10);
  canvas.textOut(AxisLeft, 16, QStringLiteral("frequency"));
  canvas.textOut(ChartWidth / 2 - 30, ChartHeight - 15, QStringLiteral("Round"));
}

// Scales a block sum down by UnitsPerPixel and measures it upward from AxisBottom. roundHalfEven
// turns the fractional row into a pixel row.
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
  drawFrame(canvas, QStringLiteral("N passengers"), ChartWidth / 2 - 50, windowWidth,
            windowHeight);
}

void framePreferenceChart(Canvas& canvas, int windowWidth, int windowHeight) {
  drawFrame(canvas, QStringLiteral("N(Pr>.5)"), ChartWidth / 2 - 70, windowWidth, windowHeight);
}

void plotSegments(Canvas& canvas, int iteration, const Counts& previous, const Counts& current) {
  // The segment spans the block's BlockLength iterations and ends at the x of `iteration`. It
  // starts where the previous block's segment ended.
  const int xStart = AxisLeft + PixelsPerIteration * (iteration - BlockLength);
  const int xEnd = AxisLeft + PixelsPerIteration * iteration;
  for (int k = 0; k < OptionCount; ++k) {
    canvas.pen.color = OptionColours[k];
    canvas.moveTo(xStart, plotY(previous[k]));
    canvas.lineTo(xEnd, plotY(current[k]));
  }
}

QString logLine(const Counts& choiceCounts, const Counts& preferenceCounts) {
  QString line;
  for (int n : choiceCounts) line += QString::number(n) + u' ';
  for (int n : preferenceCounts) line += QString::number(n) + u' ';
  // Ten numbers with their spaces can be longer than a log line, so cutString keeps at most
  // LogLineLength characters.
  return cutString(line, LogLineLength);
}

}  // namespace commutesim
