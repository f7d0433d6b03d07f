/*
 * Adds text drawing with Qt on top of the pixel surface. textOut paints into the surface's own
 * buffer through a QImage that wraps it, then moves the pen and reports the touched box. The
 * surface's change reports are forwarded to the canvas's onChange as a QRect, and each constructor
 * binds that forwarder to the new object.
 */
#include "canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <memory>

namespace toolkit {

namespace {
// A pixel height below 1 is raised to 1, since QFont does not take a zero or negative pixel size.
QFont qfontOf(const Font& f) {
  QFont q(f.name);
  q.setPixelSize(std::max(1, f.pixelHeight));
  q.setBold(f.bold);
  return q;
}
}  // namespace

Canvas::Canvas(int width, int height, TColor background) : Surface(width, height, background) {
  forwardChanges();
}

// The forwarder captures this, so a copy must bind its own instead of reporting to the copied
// canvas.
Canvas::Canvas(const Canvas& other) : Surface(other), font(other.font) { forwardChanges(); }

Canvas& Canvas::operator=(const Canvas& other) {
  font = other.font;
  Surface::operator=(other);
  return *this;
}

void Canvas::forwardChanges() {
  Surface::onChange = [this](const Rect& r) {
    if (onChange) onChange(QRect(r.left, r.top, r.width, r.height));
  };
}

QImage Canvas::image() const {
  if (width() == 0 || height() == 0) return QImage();
  // The image holds the pixels as they are now; the surface draws on a copy
  // from then on, for as long as the image lives.
  auto* held = new std::shared_ptr<const Pixels>(share());
  // The shared pointer is held on the heap so that the pixels stay alive. QImage calls the cleanup
  // function with it when the last copy of the image goes, and that drops the share.
  return QImage(
      reinterpret_cast<const uchar*>((*held)->data()), width(), height(), width() * 4,
      QImage::Format_RGB32,
      [](void* info) { delete static_cast<std::shared_ptr<const Pixels>*>(info); }, held);
}

QSize Canvas::textExtent(const QString& text) const {
  const QFontMetrics fm(qfontOf(font));
  return QSize(fm.horizontalAdvance(text), fm.height());
}

void Canvas::textOut(int x, int y, const QString& text) {
  const QFont qf = qfontOf(font);
  const QFontMetrics fm(qf);
  const QRect box(x, y, fm.horizontalAdvance(text), fm.height());
  // An empty canvas paints nothing, but it still moves the pen and reports the box.
  if (width() > 0 && height() > 0) {
    QImage target(reinterpret_cast<uchar*>(writablePixels()), width(), height(), width() * 4,
                  QImage::Format_RGB32);
    QPainter p(&target);
    if (brush.style == BrushStyle::Solid) p.fillRect(box, toQColor(brush.color));
    p.setFont(qf);
    p.setPen(toQColor(font.color));
    p.drawText(QPoint(x, y + fm.ascent()), text);
  }
  // The pen moves to the right edge of the text box at the same y, so a following textOut
  // continues the line.
  setPenPos(Point{x + box.width(), y});
  changed(Rect{box.x(), box.y(), box.width(), box.height()});
}

}  // namespace toolkit
