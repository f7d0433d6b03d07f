#pragma once
// A widget that shows a canvas. What is drawn on the canvas stays: a repaint
// by the window system shows the image again instead of clearing it, and a
// shrink and regrow of the widget shows all of it again.
#include <QWidget>

#include "canvas.h"

namespace toolkit {

class PaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit PaintBox(QWidget* parent = nullptr, TColor background = clWindow);
  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  // Sizes the widget; the canvas grows with it to at least that size but
  // never shrinks, so that what was drawn outside a smaller size is there
  // again when the widget grows back.
  void setBoxSize(int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Canvas canvas_;
};

}  // namespace toolkit
