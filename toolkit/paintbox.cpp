/*
 * Shows a Canvas. A change to the canvas schedules a repaint of only the changed rectangle, and
 * paintEvent copies that rectangle of the canvas image onto the widget.
 */
#include "paintbox.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace toolkit {

PaintBox::PaintBox(QWidget* parent, TColor background)
    : QWidget(parent), canvas_(0, 0, background) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.onChange = [this](const QRect& r) { update(r); };
}

void PaintBox::setBoxSize(int width, int height) {
  if (this->width() != width || this->height() != height) resize(width, height);
  canvas_.setSize(std::max(canvas_.width(), width), std::max(canvas_.height(), height));
}

void PaintBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Grows the canvas with the widget but never shrinks it, so every exposed pixel has image behind
  // it; a 300-wide box shrunk to 200 keeps its 300-wide canvas.
  canvas_.setSize(std::max(canvas_.width(), width()), std::max(canvas_.height(), height()));
}

void PaintBox::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.drawImage(event->rect(), canvas_.image(), event->rect());
}

}  // namespace toolkit
