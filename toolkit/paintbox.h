#pragma once
// A widget that shows a canvas. What is drawn on the canvas stays: a repaint
// by the window system shows the image again instead of clearing it.
#include <QWidget>

#include "canvas.h"

namespace toolkit {

class PaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit PaintBox(QWidget* parent = nullptr, TColor background = clWindow);
  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  // Sets widget and canvas to the same size (nothing moves if it is unchanged).
  void setBoxSize(int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Canvas canvas_;
};

}  // namespace toolkit
