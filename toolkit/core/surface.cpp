/*
 * Draws lines, rectangles, ellipses and fills into a width-by-height buffer of packed pixels held
 * by a shared pointer, so copies of a Surface share pixels until one of them draws. Every drawing
 * call takes its buffer from writablePixels, which copies it when shared. Pixels are written
 * through plot and fillSpan, which clip to the surface. Each call then reports the area it touched
 * to onChange.
 */
#include "toolkit/core/surface.h"

#include <algorithm>
#include <cstdlib>

namespace toolkit {

// Right and bottom edges are exclusive: {0,0,10,10} with {5,5,10,10} gives {5,5,5,5}. No overlap
// gives an empty default Rect.
Rect Rect::intersected(const Rect& o) const {
  const int l = std::max(left, o.left), t = std::max(top, o.top);
  const int r = std::min(left + width, o.left + o.width);
  const int b = std::min(top + height, o.top + o.height);
  if (r <= l || b <= t) return Rect{};
  return Rect{l, t, r - l, b - t};
}

namespace {
std::uint32_t rgbOf(TColor c) { return pixelOf(resolve(c)); }
}  // namespace

// Negative sizes are clamped to 0. Every pixel starts as the background colour.
Surface::Surface(int width, int height, TColor background)
    : width_(std::max(0, width)), height_(std::max(0, height)), background_(background) {
  pixels_ = std::make_shared<Pixels>(static_cast<std::size_t>(width_) * height_,
                                     rgbOf(background_));
}

// Shares the other surface's pixels instead of copying them. onChange is not copied.
Surface::Surface(const Surface& other)
    : pen(other.pen), brush(other.brush), width_(other.width_), height_(other.height_),
      pixels_(other.pixels_), background_(other.background_), penPos_(other.penPos_),
      dotPhase_(other.dotPhase_) {}

// The target keeps its own onChange, and it is told that its whole new area changed.
Surface& Surface::operator=(const Surface& other) {
  pen = other.pen;
  brush = other.brush;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  background_ = other.background_;
  penPos_ = other.penPos_;
  dotPhase_ = other.dotPhase_;
  changed(Rect{0, 0, width_, height_});
  return *this;
}

std::uint32_t* Surface::writablePixels() {
  // Someone holds the pixels as they were: draw on a copy of them.
  if (pixels_.use_count() > 1) pixels_ = std::make_shared<Pixels>(*pixels_);
  return pixels_->data();
}

void Surface::setSize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == width_ && height == height_) return;
  auto next = std::make_shared<Pixels>(static_cast<std::size_t>(width) * height,
                                       rgbOf(background_));
  // Rows are copied one by one because the row stride changes with the width: 4x3 resized to 2x5
  // keeps the top-left 2x3 block, and the rest of the fresh buffer is background.
  const int w = std::min(width, width_), h = std::min(height, height_);
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels_->data() + static_cast<std::size_t>(y) * width_, w,
                next->data() + static_cast<std::size_t>(y) * width);
  pixels_ = std::move(next);
  width_ = width;
  height_ = height;
  changed(Rect{0, 0, width_, height_});
}

void Surface::plot(std::uint32_t* bits, int x, int y, std::uint32_t rgb) {
  // Off-surface pixels are dropped, so the drawing calls can pass any coordinates.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  bits[static_cast<std::size_t>(y) * width_ + x] = rgb;
}

void Surface::fillSpan(std::uint32_t* bits, int x1, int x2, int y, std::uint32_t rgb) {
  if (y < 0 || y >= height_) return;
  // x1 and x2 are inclusive. On a 5-wide surface the span -3..2 becomes 0..2.
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width_ - 1);
  if (x1 > x2) return;
  std::fill_n(bits + static_cast<std::size_t>(y) * width_ + x1, x2 - x1 + 1, rgb);
}

void Surface::changed(const Rect& r) {
  if (onChange) {
    const Rect clipped = r.intersected(Rect{0, 0, width_, height_});
    onChange(clipped);
  }
}

void Surface::moveTo(int x, int y) {
  penPos_ = Point{x, y};
  // Restarts the dot pattern at each new start point; lineTo carries it on across joined segments.
  dotPhase_ = 0;
}

void Surface::lineTo(int x, int y) {
  // Bresenham from the current point; the target pixel is left out.
  std::uint32_t* bits = writablePixels();
  const std::uint32_t rgb = rgbOf(pen.color);
  int x0 = penPos_.x, y0 = penPos_.y;
  const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  // The reported area covers both end points, although the target pixel is not drawn.
  const int left = std::min(penPos_.x, x), top = std::min(penPos_.y, y);
  const Rect touched{left, top, std::max(penPos_.x, x) - left + 1,
                     std::max(penPos_.y, y) - top + 1};
  const bool dotted = pen.style == PenStyle::Dot;
  while (!(x0 == x && y0 == y)) {
    // Phases 0 and 1 plot and phases 2 and 3 skip, repeating: two pixels on, two off.
    if (!dotted || (dotPhase_++ & 2) == 0) plot(bits, x0, y0, rgb);
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
  penPos_ = Point{x, y};
  changed(touched);
}

void Surface::rectangle(int x1, int y1, int x2, int y2) {
  // Right and bottom are exclusive: corners (0,0) and (4,3) outline x 0..3 and y 0..2. A zero
  // width or height draws nothing.
  const int left = std::min(x1, x2), right = std::max(x1, x2) - 1;
  const int top = std::min(y1, y2), bottom = std::max(y1, y2) - 1;
  if (right < left || bottom < top) return;
  std::uint32_t* bits = writablePixels();
  if (brush.style == BrushStyle::Solid) {
    const std::uint32_t fillRgb = rgbOf(brush.color);
    // The brush fills only the inside of the border, which is then drawn in the pen colour.
    for (int y = top + 1; y < bottom; ++y) fillSpan(bits, left + 1, right - 1, y, fillRgb);
  }
  const std::uint32_t line = rgbOf(pen.color);
  fillSpan(bits, left, right, top, line);
  fillSpan(bits, left, right, bottom, line);
  for (int y = top; y <= bottom; ++y) {
    plot(bits, left, y, line);
    plot(bits, right, y, line);
  }
  changed(Rect{left, top, right - left + 1, bottom - top + 1});
}

void Surface::ellipse(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);  // right, bottom exclusive
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const int w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return;
  std::uint32_t* bits = writablePixels();
  const double rx = w / 2.0, ry = h / 2.0;
  const double cx = left + rx, cy = top + ry;
  auto inside = [&](int x, int y) {
    if (x < left || x >= right || y < top || y >= bottom) return false;
    // Tests pixel centres against the ellipse inscribed in the box. The tolerance keeps centres
    // that lie exactly on the curve.
    const double ex = (x + 0.5 - cx) / rx, ey = (y + 0.5 - cy) / ry;
    return ex * ex + ey * ey <= 1.0 + 1e-9;
  };
  const std::uint32_t line = rgbOf(pen.color);
  const std::uint32_t fillRgb = rgbOf(brush.color);
  // Decide every pixel first, then paint, so that outline tests see the shape only.
  std::vector<char> kind(static_cast<std::size_t>(w) * h, 0);  // 0 outside, 1 fill, 2 outline
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (!inside(x, y)) continue;
      // A shape pixel is outline when any of its four neighbours is outside, so any shape pixel on
      // the box edge is outline, and a 2x2 box is all outline.
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                        !inside(x, y + 1);
      kind[static_cast<std::size_t>(y - top) * w + (x - left)] = edge ? 2 : 1;
    }
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const char k = kind[static_cast<std::size_t>(y - top) * w + (x - left)];
      // The outline is drawn whatever the brush style; the fill is drawn only with a solid brush.
      if (k == 2) plot(bits, x, y, line);
      else if (k == 1 && brush.style == BrushStyle::Solid) plot(bits, x, y, fillRgb);
    }
  changed(Rect{left, top, w, h});
}

void Surface::fill(const Rect& area, TColor color) {
  // Clipped first, so that an area off the surface reports nothing and the report matches what is
  // painted.
  const Rect r = area.intersected(Rect{0, 0, width_, height_});
  if (r.empty()) return;
  fillUnreported(r, color);
  changed(r);
}

// Paints without calling onChange and leaves the report to the caller.
void Surface::fillUnreported(const Rect& area, TColor color) {
  const Rect r = area.intersected(Rect{0, 0, width_, height_});
  if (r.empty()) return;
  std::uint32_t* bits = writablePixels();
  const std::uint32_t rgb = rgbOf(color);
  for (int y = r.top; y < r.top + r.height; ++y)
    fillSpan(bits, r.left, r.left + r.width - 1, y, rgb);
}

TColor Surface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return colorOfPixel((*pixels_)[static_cast<std::size_t>(y) * width_ + x]);
}

}  // namespace toolkit
