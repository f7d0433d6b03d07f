/*
 * Keeps one renderer for the whole program and sends every canvas's text through it. textOut
 * measures the text first. Only on a surface with area does it fill the brush box and draw the
 * glyphs; the pen move and the change report happen either way.
 */
#include "toolkit/core/canvas.h"

namespace toolkit {

namespace {
class NoText : public TextRenderer {
 public:
  Size extent(std::string_view, const Font&) const override { return {}; }
  void drawGlyphs(Surface&, int, int, std::string_view, const Font&) const override {}
};
const NoText noText;
// The pointer is stored without being owned, so an installed renderer must outlive the canvases
// that use it. Passing nullptr brings back NoText.
const TextRenderer* installed = nullptr;
}  // namespace

void setTextRenderer(const TextRenderer* renderer) { installed = renderer; }

const TextRenderer& textRenderer() { return installed ? *installed : noText; }

Size Canvas::textExtent(std::string_view text) const { return textRenderer().extent(text, font); }

void Canvas::textOut(int x, int y, std::string_view text) {
  const TextRenderer& renderer = textRenderer();
  const Size size = renderer.extent(text, font);
  const Rect box{x, y, size.width, size.height};
  if (width() > 0 && height() > 0) {
    if (brush.style == BrushStyle::Solid) fillUnreported(box, brush.color);
    renderer.drawGlyphs(*this, x, y, text, font);
  }
  // The pen ends at the text's right edge even when nothing was drawn, so a following textOut
  // carries on after it.
  setPenPos(Point{x + size.width, y});
  changed(box);
}

}  // namespace toolkit
