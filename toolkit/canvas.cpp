#include "canvas.h"

#include <cwchar>

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace toolkit {

namespace {
QRgb rgbOf(TColor c) { return toQColor(c).rgb(); }

QFont qfontOf(const Font& f) {
  QFont q(f.name);
  q.setPixelSize(std::max(1, f.pixelHeight));
  q.setBold(f.bold);
  return q;
}
}  // namespace

Canvas::Canvas(int width, int height, TColor background) : background_(background) {
  image_ = QImage(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
  image_.fill(toQColor(background_));
}

void Canvas::setSize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == image_.width() && height == image_.height()) return;
  QImage next(width, height, QImage::Format_RGB32);
  next.fill(toQColor(background_));
  QPainter p(&next);
  p.drawImage(0, 0, image_);
  p.end();
  image_ = std::move(next);
  changed(image_.rect());
}

void Canvas::plot(int x, int y, QRgb rgb) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb;
}

void Canvas::fillSpan(int x1, int x2, int y, QRgb rgb) {
  if (y < 0 || y >= image_.height()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, image_.width() - 1);
  if (x1 > x2) return;
  // A run redraws whole panels for every step: fill the span in one go.
  static_assert(sizeof(wchar_t) == sizeof(QRgb));
  auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
  std::wmemset(reinterpret_cast<wchar_t*>(line + x1), static_cast<wchar_t>(rgb),
               static_cast<std::size_t>(x2 - x1 + 1));
}

void Canvas::changed(const QRect& r) {
  if (onChange) onChange(r.intersected(image_.rect()));
}

void Canvas::moveTo(int x, int y) {
  penPos_ = QPoint(x, y);
  dotPhase_ = 0;
}

void Canvas::lineTo(int x, int y) {
  // Bresenham from the current point; the target pixel is left out.
  const QRgb rgb = rgbOf(pen.color);
  int x0 = penPos_.x(), y0 = penPos_.y();
  const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  // From the smaller to the larger corner: normalizing a rectangle made from
  // two corners in the wrong order leaves out a row or column at its start.
  const QRect touched(QPoint(std::min(penPos_.x(), x), std::min(penPos_.y(), y)),
                      QPoint(std::max(penPos_.x(), x), std::max(penPos_.y(), y)));
  const bool dotted = pen.style == PenStyle::Dot;
  while (!(x0 == x && y0 == y)) {
    if (!dotted || (dotPhase_++ & 2) == 0) plot(x0, y0, rgb);
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
  penPos_ = QPoint(x, y);
  changed(touched);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2) - 1;
  const int top = std::min(y1, y2), bottom = std::max(y1, y2) - 1;
  if (right < left || bottom < top) return;
  if (brush.style == BrushStyle::Solid) {
    const QRgb fill = rgbOf(brush.color);
    for (int y = top + 1; y < bottom; ++y) fillSpan(left + 1, right - 1, y, fill);
  }
  const QRgb line = rgbOf(pen.color);
  fillSpan(left, right, top, line);
  fillSpan(left, right, bottom, line);
  for (int y = top; y <= bottom; ++y) {
    plot(left, y, line);
    plot(right, y, line);
  }
  changed(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);  // right, bottom exclusive
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const int w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return;
  const double rx = w / 2.0, ry = h / 2.0;
  const double cx = left + rx, cy = top + ry;
  auto inside = [&](int x, int y) {
    if (x < left || x >= right || y < top || y >= bottom) return false;
    const double ex = (x + 0.5 - cx) / rx, ey = (y + 0.5 - cy) / ry;
    return ex * ex + ey * ey <= 1.0 + 1e-9;
  };
  const QRgb line = rgbOf(pen.color);
  const QRgb fill = rgbOf(brush.color);
  // Decide every pixel first, then paint, so that outline tests see the shape only.
  std::vector<char> kind(static_cast<size_t>(w) * h, 0);  // 0 outside, 1 fill, 2 outline
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (!inside(x, y)) continue;
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                        !inside(x, y + 1);
      kind[static_cast<size_t>(y - top) * w + (x - left)] = edge ? 2 : 1;
    }
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const char k = kind[static_cast<size_t>(y - top) * w + (x - left)];
      if (k == 2) plot(x, y, line);
      else if (k == 1 && brush.style == BrushStyle::Solid) plot(x, y, fill);
    }
  changed(QRect(left, top, w, h));
}

QSize Canvas::textExtent(const QString& text) const {
  const QFontMetrics fm(qfontOf(font));
  return QSize(fm.horizontalAdvance(text), fm.height());
}

void Canvas::textOut(int x, int y, const QString& text) {
  const QFont qf = qfontOf(font);
  const QFontMetrics fm(qf);
  const QRect box(x, y, fm.horizontalAdvance(text), fm.height());
  QPainter p(&image_);
  if (brush.style == BrushStyle::Solid) p.fillRect(box, toQColor(brush.color));
  p.setFont(qf);
  p.setPen(toQColor(font.color));
  p.drawText(QPoint(x, y + fm.ascent()), text);
  p.end();
  penPos_ = QPoint(x + box.width(), y);
  changed(box);
}

TColor Canvas::pixel(int x, int y) const {
  const QRgb c = image_.pixel(x, y);
  return fromRgb(qRed(c), qGreen(c), qBlue(c));
}

}  // namespace toolkit
