#pragma once
// A pixel surface with the pixel rules of the window system's canvas, and
// nothing of a window library in it: lineTo leaves out its target pixel;
// rectangles and ellipses with corners (x1, y1), (x2, y2) in any order cover
// columns x1..x2-1 and rows y1..y2-1, outlined with the pen and filled with
// the brush. Pen and brush persist between calls; drawing is clipped to the
// surface. Lines and shapes are rasterised here, without antialiasing, so
// that every pixel is predictable and the same on every platform. Text is
// the platform's (see Canvas on the desktop).
//
// Pixels are 0xFFRRGGBB, row after row. A copy of the pixels (share) stays
// as it was: the surface copies its pixels before it next writes to them.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/core/colors.h"

namespace toolkit {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Columns left..left+width-1, rows top..top+height-1.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  Rect intersected(const Rect& other) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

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

class Surface {
 public:
  using Pixels = std::vector<std::uint32_t>;

  explicit Surface(int width = 0, int height = 0, TColor background = clWindow);
  // A copy is a detached picture: it does not notify the copied surface's owner.
  Surface(const Surface& other);
  Surface& operator=(const Surface& other);
  virtual ~Surface() = default;

  Pen pen;
  Brush brush;

  int width() const { return width_; }
  int height() const { return height_; }
  TColor background() const { return background_; }
  // Changes the size; what fits stays, new area shows the background colour.
  void setSize(int width, int height);

  void moveTo(int x, int y);
  void lineTo(int x, int y);
  Point penPos() const { return penPos_; }
  void rectangle(int x1, int y1, int x2, int y2);
  void ellipse(int x1, int y1, int x2, int y2);
  // Fills an area with a colour, clipped to the surface (a text's box).
  void fill(const Rect& area, TColor color);

  // The screen colour of a pixel as 0x00BBGGRR (system colours resolved).
  TColor pixel(int x, int y) const;
  const std::uint32_t* pixels() const { return pixels_->data(); }
  // The pixels as they are now; they stay so, whatever is drawn later.
  std::shared_ptr<const Pixels> share() const { return pixels_; }
  // The pixels, to write to directly (a platform's text); report the area
  // written with changed().
  std::uint32_t* writablePixels();

  // Called after every drawing operation with the area it touched (clipped).
  std::function<void(const Rect&)> onChange;

 protected:
  void changed(const Rect& r);
  // fill, leaving the report of the change to the caller.
  void fillUnreported(const Rect& area, TColor color);
  void setPenPos(Point p) { penPos_ = p; }

 private:
  void plot(std::uint32_t* bits, int x, int y, std::uint32_t rgb);
  void fillSpan(std::uint32_t* bits, int x1, int x2, int y, std::uint32_t rgb);

  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<Pixels> pixels_;
  TColor background_;
  Point penPos_;
  unsigned dotPhase_ = 0;
};

}  // namespace toolkit
