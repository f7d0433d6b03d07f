/*
 * Shows a Canvas in a widget, possibly enlarged. Each changed canvas rectangle becomes a widget
 * area to repaint. The widget's size decides how far the canvas grows, and it never shrinks.
 * paintEvent copies the canvas image straight at scale 1, or through a scaled painter otherwise.
 */
#include "toolkit/desktop/paintbox.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace toolkit {

PaintBox::PaintBox(QWidget* parent, TColor background)
    : QWidget(parent), canvas_(0, 0, background) {
  // coverWidget keeps the canvas as large as the widget, so painting covers the whole area and Qt
  // need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.onChange = [this](const Rect& r) { update(shownRect(toQRect(r))); };
}

void PaintBox::setBoxSize(int width, int height) {
  const QSize shown(static_cast<int>(std::lround(width * scale_)),
                    static_cast<int>(std::lround(height * scale_)));
  if (size() != shown) resize(shown);
  canvas_.setSize(std::max(canvas_.width(), width), std::max(canvas_.height(), height));
  coverWidget();
}

void PaintBox::setShownSize(const QSize& shown) {
  if (size() != shown) resize(shown);
  coverWidget();
}

void PaintBox::setScale(double scale) {
  if (scale <= 0 || scale == scale_) return;
  scale_ = scale;
  coverWidget();
  update();
}

// The canvas grows to cover the widget's area at the scale, never shrinking.
void PaintBox::coverWidget() {
  // The small subtraction stops rounding error from adding a pixel on an exact fit. Example: width
  // 301 at scale 1.5 needs 201 canvas pixels.
  const int w = static_cast<int>(std::ceil(width() / scale_ - 1e-9));
  const int h = static_cast<int>(std::ceil(height() / scale_ - 1e-9));
  if (w > canvas_.width() || h > canvas_.height())
    canvas_.setSize(std::max(canvas_.width(), w), std::max(canvas_.height(), h));
}

QPoint PaintBox::canvasPoint(const QPointF& widgetPos) const {
  return {static_cast<int>(std::floor(widgetPos.x() / scale_)),
          static_cast<int>(std::floor(widgetPos.y() / scale_))};
}

QRect PaintBox::shownRect(const QRect& r) const {
  if (scale_ == 1.0) return r;
  // Outward to whole pixels, and one more for a smooth resampling's reach.
  const int margin = scale_ == std::floor(scale_) ? 0 : 1;
  const int left = static_cast<int>(std::floor(r.left() * scale_)) - margin;
  const int top = static_cast<int>(std::floor(r.top() * scale_)) - margin;
  const int right = static_cast<int>(std::ceil((r.right() + 1) * scale_)) + margin;
  const int bottom = static_cast<int>(std::ceil((r.bottom() + 1) * scale_)) + margin;
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void PaintBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  coverWidget();
}

void PaintBox::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (scale_ == 1.0) {
    // At scale 1, canvas and widget pixels coincide, so only the dirty rectangle is copied.
    p.drawImage(event->rect(), imageOf(canvas_), event->rect());
    return;
  }
  p.setClipRect(event->rect());
  p.setRenderHint(QPainter::SmoothPixmapTransform, scale_ != std::floor(scale_));
  p.scale(scale_, scale_);
  p.drawImage(QPointF(0, 0), imageOf(canvas_));
}

}  // namespace toolkit
