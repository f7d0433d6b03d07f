#pragma once
// A drawing surface with the pixel rules of the window system's canvas:
// lineTo leaves out its target pixel; rectangles and ellipses with corners
// (x1, y1), (x2, y2) in any order cover columns x1..x2-1 and rows y1..y2-1,
// outlined with the pen and filled with the brush; text has its top-left
// corner at the point and, with a solid brush, an opaque box in the brush
// colour. Pen, brush and font persist between calls; drawing is clipped to
// the image. Lines and shapes are rasterised here, without antialiasing, so
// that every pixel is predictable.
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>

#include "colors.h"

namespace toolkit {

// A dotted pen draws two pixels, leaves two out, and so on; a polyline of
// lineTo calls keeps the rhythm, and moveTo starts it afresh.
enum class PenStyle { Solid, Dot };

struct Pen {
  TColor color = clBlack;
  int width = 1;
  PenStyle style = PenStyle::Solid;
};

enum class BrushStyle { Solid, Clear };

struct Brush {
  TColor color = clWhite;
  BrushStyle style = BrushStyle::Solid;
};

struct Font {
  QString name = QStringLiteral("Arial");
  int pixelHeight = 12;  // character height in pixels
  bool bold = false;
  TColor color = clBlack;
  // Sizes given in points, at 96 dots per inch.
  void setPointSize(int points) { pixelHeight = (points * 96 + 36) / 72; }
};

class Canvas {
 public:
  Canvas(int width = 0, int height = 0, TColor background = clWindow);
  // A copy is a detached picture: it does not notify the copied canvas's owner.
  Canvas(const Canvas& other)
      : pen(other.pen), brush(other.brush), font(other.font), image_(other.image_),
        background_(other.background_), penPos_(other.penPos_), dotPhase_(other.dotPhase_) {}
  Canvas& operator=(const Canvas& other) {
    pen = other.pen;
    brush = other.brush;
    font = other.font;
    image_ = other.image_;
    background_ = other.background_;
    penPos_ = other.penPos_;
    dotPhase_ = other.dotPhase_;
    changed(image_.rect());
    return *this;
  }

  Pen pen;
  Brush brush;
  Font font;

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  // Changes the size; what fits stays, new area shows the background colour.
  void setSize(int width, int height);

  void moveTo(int x, int y);
  void lineTo(int x, int y);
  QPoint penPos() const { return penPos_; }
  void rectangle(int x1, int y1, int x2, int y2);
  void ellipse(int x1, int y1, int x2, int y2);
  void textOut(int x, int y, const QString& text);
  // Width and height that textOut would cover with the current font.
  QSize textExtent(const QString& text) const;

  // The screen colour of a pixel as 0x00BBGGRR (system colours resolved).
  TColor pixel(int x, int y) const;
  const QImage& image() const { return image_; }

  // Called after every drawing operation with the area it touched.
  std::function<void(const QRect&)> onChange;

 private:
  void plot(int x, int y, QRgb rgb);
  void fillSpan(int x1, int x2, int y, QRgb rgb);
  void changed(const QRect& r);

  QImage image_;
  TColor background_;
  QPoint penPos_;
  unsigned dotPhase_ = 0;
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
