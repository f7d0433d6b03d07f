// Prints a picture drawn with every kind of stroke on a pixel surface, as a
// plain-text PPM on standard output (text, since node passes the web build's
// output on as text). The same program built natively and to
// WebAssembly must print the same bytes: the rasteriser is the same on every
// platform.
#include <cstdio>

#include "toolkit/core/surface.h"

using namespace toolkit;

int main() {
  Surface s(240, 160, clWhite);
  // Lines in every octant, solid and dotted, some leaving the surface.
  const TColor colors[] = {clNavy, clMaroon, clGreen, clRed, clBlue, clFuchsia, clGray};
  int n = 0;
  for (int dx = -110; dx <= 110; dx += 37)
    for (int dy = -90; dy <= 90; dy += 29) {
      s.pen.color = colors[n % 7];
      s.pen.style = n % 3 == 0 ? PenStyle::Dot : PenStyle::Solid;
      s.moveTo(120, 80);
      s.lineTo(120 + dx, 80 + dy);
      ++n;
    }
  // A dotted polyline keeps its rhythm.
  s.pen = Pen{clBlack, 1, PenStyle::Dot};
  s.moveTo(5, 150);
  for (int i = 1; i < 12; ++i) s.lineTo(5 + i * 19, i % 2 ? 140 : 155);
  // Rectangles and ellipses with corners in any order, filled and hollow,
  // some clipped by the edges.
  s.pen = Pen{clNavy, 1, PenStyle::Solid};
  for (int i = 0; i < 8; ++i) {
    s.brush = Brush{i % 2 ? clYellow : clLime, i % 3 ? BrushStyle::Solid : BrushStyle::Clear};
    const int x = -10 + i * 31, y = i % 2 ? 3 : 120, w = 7 + i * 5, h = 5 + i * 4;
    if (i % 2) s.rectangle(x + w, y + h, x, y);
    else s.ellipse(x, y + h, x + w, y);
  }
  s.fill(Rect{200, 10, 60, 20}, clInfoBk);
  std::printf("P3\n%d %d\n255\n", s.width(), s.height());
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const TColor c = s.pixel(x, y);
      std::printf("%u %u %u ", c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
    }
    std::printf("\n");
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
