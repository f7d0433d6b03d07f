#include "meansim/core/chart_scales.h"

#include <algorithm>
#include <string>

#include "toolkit/core/number_text.h"

using namespace toolkit;

namespace meansim {

namespace {

void smallFont(Canvas& c) {
  c.font.name = "Arial";
  c.font.bold = false;
  c.font.color = clBlack;
  c.font.pixelHeight = 9;
  c.brush.style = BrushStyle::Clear;
}

void centred(Canvas& c, int x, int y, const std::string& text) {
  c.textOut(x - c.textExtent(text).width / 2, y, text);
}

}  // namespace

void drawBarScales(Canvas& c, const Frequencies& shares, int baseline) {
  KeepDrawingState keep(c);
  smallFont(c);
  for (int k = 0; k < 5; ++k) {
    const int centre = 30 + 40 * k;
    // Opaque under the axis, where nothing clears the chart between samples.
    c.brush = {clWindow, BrushStyle::Solid};
    centred(c, centre, baseline + 1, std::to_string(25 * k));
    c.brush.style = BrushStyle::Clear;
    const int top = baseline - 10 * roundHalfEven(40 * shares[static_cast<std::size_t>(k)]);
    const double share = shares[static_cast<std::size_t>(k)];
    centred(c, centre, std::max(0, top - 10), fixedText(share, 2));
  }
}

void drawDistributionScales(Canvas& c) {
  KeepDrawingState keep(c);
  smallFont(c);
  c.pen.color = clBlack;
  // The vertical axis, which the bars' background covers during a run.
  c.moveTo(10, 330);
  c.lineTo(10, 10);
  // Opaque under the axis, where nothing clears the chart between drawings,
  // then the ticks over the labels' boxes.
  c.brush = {clWindow, BrushStyle::Solid};
  for (int v = 0; v <= 100; v += 25) centred(c, 10 + 2 * v, 331, std::to_string(v));
  c.brush.style = BrushStyle::Clear;
  for (int v = 0; v <= 100; v += 25) {
    c.moveTo(10 + 2 * v, 330);
    c.lineTo(10 + 2 * v, 333);
  }
  // A share s of the samples in one class stands 400 s pixels high.
  for (int tenth = 1; tenth <= 8; ++tenth) {
    const int y = 330 - 40 * tenth;
    c.moveTo(10, y);
    c.lineTo(14, y);
    c.textOut(15, y - 5, "0." + std::to_string(tenth));
  }
}

}  // namespace meansim
