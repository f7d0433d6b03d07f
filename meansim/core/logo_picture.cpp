#include "meansim/core/logo_picture.h"

#include <algorithm>
#include <cmath>

namespace meansim {

namespace {
enum : std::uint8_t { Black = 0, Navy = 4, Silver = 7, Gray = 8, Red = 9, Yellow = 11, Blue = 12, White = 15 };
}  // namespace

LogoPicture logoPicture() {
  const int w = LogoPicture::Width, h = LogoPicture::Height;
  LogoPicture picture;
  picture.indices.assign(static_cast<std::size_t>(w * h), White);
  auto set = [&](int x, int y, std::uint8_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) picture.indices[static_cast<std::size_t>(y * w + x)] = c;
  };
  auto fill = [&](int x1, int y1, int x2, int y2, std::uint8_t c) {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) set(x, y, c);
  };
  // Frame and a navy band with a yellow stripe at the top.
  fill(0, 0, w, 24, Navy);
  fill(0, 24, w, 26, Yellow);
  for (int x = 0; x < w; ++x) { set(x, h - 1, Navy); }
  for (int y = 0; y < h; ++y) { set(0, y, Navy); set(w - 1, y, Navy); }
  // Histogram of a sample mean: grey bars with black outlines on a baseline.
  const int base = 122, left = 14, bars = 13, barW = 10;
  const double mu = bars / 2.0, sigma = 2.1;
  for (int i = 0; i < bars; ++i) {
    const double d = (i + 0.5 - mu) / sigma;
    const int height = static_cast<int>(std::lround(78 * std::exp(-d * d / 2)));
    const int x1 = left + i * barW, x2 = x1 + barW;
    if (height < 2) continue;
    fill(x1, base - height, x2, base, Silver);
    for (int x = x1; x < x2; ++x) set(x, base - height, Black);
    for (int y = base - height; y < base; ++y) { set(x1, y, Black); set(x2 - 1, y, Gray); }
  }
  // The normal curve in blue, two pixels thick.
  int prev = -1;
  for (int x = left - 6; x < left + bars * barW + 6; ++x) {
    const double d = (x - left - mu * barW) / (sigma * barW);
    const int y = base - static_cast<int>(std::lround(84 * std::exp(-d * d / 2)));
    if (prev >= 0)
      for (int yy = std::min(prev, y); yy <= std::max(prev, y); ++yy) { set(x, yy, Blue); set(x, yy + 1, Blue); }
    prev = y;
  }
  // Axis, and a red mark under the mean.
  fill(6, base, w - 6, base + 2, Black);
  fill(left + static_cast<int>(mu * barW) - 1, base + 2, left + static_cast<int>(mu * barW) + 2,
       base + 10, Red);
  // The letters "CLT" in white on the navy band, three pixels to a dot.
  static const char* const letters[] = {
      ".###..#.....#####",
      "#.....#.......#..",
      "#.....#.......#..",
      "#.....#.......#..",
      ".###..####....#.."};
  for (int row = 0; row < 5; ++row)
    for (int col = 0; letters[row][col]; ++col)
      if (letters[row][col] == '#') fill(51 + col * 3, 4 + row * 3, 54 + col * 3, 7 + row * 3, White);
  return picture;
}

}  // namespace meansim
