#pragma once
// A canvas: a pixel surface (surface.h: our rasteriser, the same on every
// platform) that also writes text, through the platform's text renderer (Qt's
// on the desktop, the browser's on the web). Text has its top-left corner at
// the point and, with a solid brush, an opaque box in the brush colour. Pen,
// brush and font persist between calls; drawing is clipped to the surface.
// Texts are UTF-8.
#include <string>
#include <string_view>

#include "toolkit/core/surface.h"

namespace toolkit {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Font {
  std::string name = "Arial";
  int pixelHeight = 12;  // character height in pixels
  bool bold = false;
  TColor color = clBlack;
  // Sizes given in points, at 96 dots per inch.
  void setPointSize(int points) { pixelHeight = (points * 96 + 36) / 72; }
};

// What a platform gives the canvas for text: the box a text covers (advance
// and line height) and its glyphs, drawn onto a surface's pixels with the
// text's box at (x, y). The canvas draws the box itself.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  virtual Size extent(std::string_view text, const Font& font) const = 0;
  virtual void drawGlyphs(Surface& surface, int x, int y, std::string_view text,
                          const Font& font) const = 0;
};

// The renderer every canvas uses. Until a platform sets one, text covers no
// area and draws nothing (a program without a display, such as a batch run).
void setTextRenderer(const TextRenderer* renderer);
const TextRenderer& textRenderer();

class Canvas : public Surface {
 public:
  explicit Canvas(int width = 0, int height = 0, TColor background = clWindow)
      : Surface(width, height, background) {}

  Font font;

  void textOut(int x, int y, std::string_view text);
  // Width and height that textOut would cover with the current font.
  Size textExtent(std::string_view text) const;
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
