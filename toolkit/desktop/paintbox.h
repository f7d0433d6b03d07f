#pragma once
// A widget that shows a canvas. What is drawn on the canvas stays: a repaint
// by the window system shows the image again instead of clearing it, and a
// shrink and regrow of the widget shows all of it again.
//
// The canvas can be shown enlarged (the window's Size): its pixels stay
// those of the drawing at its own size, each shown as a block of screen
// pixels, and positions on the widget map back to canvas pixels.
#include <QWidget>

#include "toolkit/desktop/qt_canvas.h"

namespace toolkit {

class PaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit PaintBox(QWidget* parent = nullptr, TColor background = clWindow);
  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  // Sizes the widget to show `width` x `height` canvas pixels at its scale;
  // the canvas grows to at least that size but never shrinks, so that what
  // was drawn outside a smaller size is there again when the widget grows back.
  void setBoxSize(int width, int height);
  // Sizes the widget to `size` screen pixels, with a canvas that covers it.
  void setShownSize(const QSize& size);

  // How many screen pixels a canvas pixel takes across and down (1 at first).
  // A whole scale shows each canvas pixel as a square block; another one
  // shows the canvas smoothly resampled.
  void setScale(double scale);
  double scale() const { return scale_; }
  // The canvas pixel under a position on the widget.
  QPoint canvasPoint(const QPointF& widgetPos) const;
  // The widget's area that shows a rectangle of the canvas.
  QRect shownRect(const QRect& canvasRect) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void coverWidget();

  Canvas canvas_;
  double scale_ = 1.0;
};

}  // namespace toolkit
