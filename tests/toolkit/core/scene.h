#pragma once
// What the scene programs share: a text renderer that is the same on every
// build (each character a box of the font's colour, so that where a text
// goes, how wide it is and what covers it can be compared while the glyphs
// of a platform's fonts are left out), and pictures printed as plain PPM
// images (text, since node passes binary standard output on badly).
#include <cstdio>
#include <string_view>

#include "toolkit/core/canvas.h"

namespace scene {

class BoxText : public toolkit::TextRenderer {
 public:
  toolkit::Size extent(std::string_view text, const toolkit::Font& font) const override {
    return {characters(text) * advance(font), font.pixelHeight + 2};
  }
  void drawGlyphs(toolkit::Surface& surface, int x, int y, std::string_view text,
                  const toolkit::Font& font) const override {
    const int a = advance(font);
    const toolkit::Pen pen = surface.pen;
    const toolkit::Brush brush = surface.brush;
    int left = x;
    for (std::size_t i = 0; i < text.size();) {
      const unsigned char lead = static_cast<unsigned char>(text[i]);
      i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      if (lead != ' ') {
        // A box one pixel inside the character's cell, thicker for bold.
        surface.pen = toolkit::Pen{font.color, 1, toolkit::PenStyle::Solid};
        surface.brush = toolkit::Brush{font.color, font.bold ? toolkit::BrushStyle::Solid
                                                             : toolkit::BrushStyle::Clear};
        surface.rectangle(left + 1, y + 2, left + a - 1, y + font.pixelHeight);
      }
      left += a;
    }
    surface.pen = pen;
    surface.brush = brush;
  }

 private:
  static int advance(const toolkit::Font& font) { return font.pixelHeight / 2 + 1; }
  static int characters(std::string_view text) {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
  }
};

// Prints the picture as a plain PPM image; returns the exit status.
inline int printPicture(const toolkit::Surface& s) {
  std::printf("P3\n%d %d\n255\n", s.width(), s.height());
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const toolkit::TColor c = s.pixel(x, y);
      std::printf("%u %u %u ", c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
    }
    std::printf("\n");
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace scene
