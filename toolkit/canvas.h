#pragma once
// The desktop's canvas: a pixel surface (surface.h: our rasteriser, the same
// on every platform) with text drawn by Qt. Text has its top-left corner at
// the point and, with a solid brush, an opaque box in the brush colour. Pen,
// brush and font persist between calls; drawing is clipped to the image.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

#include "qt_colors.h"
#include "surface.h"

namespace toolkit {

struct Font {
  QString name = QStringLiteral("Arial");
  int pixelHeight = 12;  // character height in pixels
  bool bold = false;
  TColor color = clBlack;
  // Sizes given in points, at 96 dots per inch.
  void setPointSize(int points) { pixelHeight = (points * 96 + 36) / 72; }
};

class Canvas : public Surface {
 public:
  Canvas(int width = 0, int height = 0, TColor background = clWindow);
  // A copy is a detached picture: it does not notify the copied canvas's owner.
  Canvas(const Canvas& other);
  Canvas& operator=(const Canvas& other);

  Font font;

  QPoint penPos() const { return {Surface::penPos().x, Surface::penPos().y}; }
  void textOut(int x, int y, const QString& text);
  // Width and height that textOut would cover with the current font.
  QSize textExtent(const QString& text) const;

  // The picture as it is now (it stays so, whatever is drawn later).
  QImage image() const;

  // Called after every drawing operation with the area it touched.
  std::function<void(const QRect&)> onChange;

 private:
  void forwardChanges();
};

// Gives pen, brush and font back as they were when the scope ends, so that
// an extra drawn over a picture leaves the drawing that follows unchanged.
class KeepDrawingState {
 public:
  explicit KeepDrawingState(Canvas& canvas)
      : canvas_(canvas), pen_(canvas.pen), brush_(canvas.brush), font_(canvas.font) {}
  ~KeepDrawingState() {
    canvas_.pen = pen_;
    canvas_.brush = brush_;
    canvas_.font = font_;
  }
  KeepDrawingState(const KeepDrawingState&) = delete;
  KeepDrawingState& operator=(const KeepDrawingState&) = delete;

 private:
  Canvas& canvas_;
  Pen pen_;
  Brush brush_;
  Font font_;
};

}  // namespace toolkit
