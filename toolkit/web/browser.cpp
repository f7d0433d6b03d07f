#include "toolkit/web/browser.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/core/canvas.h"
#include "toolkit/core/colors.h"
#include "toolkit/core/translate.h"

EM_JS(int, shellTextWidth, (const char* text, const char* font), {
  return shellText.width(UTF8ToString(text), UTF8ToString(font));
});
EM_JS(int, shellTextHeight, (const char* font), {
  return shellText.height(UTF8ToString(font));
});
// A text's glyphs as the browser draws them: a block of the module's memory
// (freed by the caller) with the width and height, then a coverage byte
// (0..255) a pixel, row after row.
EM_JS(std::uint8_t*, shellTextMask, (const char* text, const char* font), {
  const mask = shellText.mask(UTF8ToString(text), UTF8ToString(font));
  const p = _malloc(8 + mask.coverage.length);
  HEAP32[p >> 2] = mask.w;
  HEAP32[(p >> 2) + 1] = mask.h;
  HEAPU8.set(mask.coverage, p + 8);
  return p;
});
EM_JS(char*, shellTranslateText, (const char* context, const char* text), {
  const t = shellTranslate(UTF8ToString(context), UTF8ToString(text));
  const size = lengthBytesUTF8(t) + 1;
  const p = _malloc(size);
  stringToUTF8(t, p, size);
  return p;
});

namespace toolkit::web {
namespace {

// A CSS font for a canvas font.
std::string cssFont(const Font& font) {
  return std::string(font.bold ? "bold " : "") + std::to_string(font.pixelHeight) + "px \"" +
         font.name + "\"";
}

// Text as the browser draws it. A chart redrawn at every step of a run
// draws the same labels again and again: each text's size and glyphs are
// asked of the browser once and kept, and its glyphs blended here.
class BrowserText : public TextRenderer {
 public:
  Size extent(std::string_view text, const Font& font) const override {
    const std::string f = cssFont(font), key = f + '\1' + std::string(text);
    const auto known = extents_.find(key);
    if (known != extents_.end()) return known->second;
    const std::string t(text);
    const Size size{shellTextWidth(t.c_str(), f.c_str()), shellTextHeight(f.c_str())};
    if (extents_.size() > kKept) extents_.clear();
    extents_.emplace(key, size);
    return size;
  }
  void drawGlyphs(Surface& surface, int x, int y, std::string_view text,
                  const Font& font) const override {
    const Mask& m = mask(text, font);
    const TColor c = resolve(font.color);
    // 0x00BBGGRR to the surface's 0xAARRGGBB
    const int r = static_cast<int>(c & 0xFF), g = static_cast<int>(c >> 8 & 0xFF), b = static_cast<int>(c >> 16 & 0xFF);
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(surface.width(), x + m.width), y1 = std::min(surface.height(), y + m.height);
    std::uint32_t* pixels = surface.writablePixels();
    for (int row = y0; row < y1; ++row) {
      const std::uint8_t* coverage = m.coverage.data() + static_cast<std::size_t>(row - y) * m.width - x;
      std::uint32_t* line = pixels + static_cast<std::size_t>(row) * surface.width();
      for (int col = x0; col < x1; ++col) {
        const int a = coverage[col];
        if (a == 0) continue;
        const std::uint32_t p = line[col];
        const auto blend = [a](int under, int over) { return under + ((over - under) * a + (over >= under ? 127 : -127)) / 255; };
        line[col] = 0xFF000000u | static_cast<std::uint32_t>(blend(static_cast<int>(p >> 16 & 0xFF), r)) << 16 |
                    static_cast<std::uint32_t>(blend(static_cast<int>(p >> 8 & 0xFF), g)) << 8 |
                    static_cast<std::uint32_t>(blend(static_cast<int>(p & 0xFF), b));
      }
    }
  }

 private:
  struct Mask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
  };
  static constexpr std::size_t kKept = 4096;  // texts kept; past that the cache starts again

  const Mask& mask(std::string_view text, const Font& font) const {
    const std::string f = cssFont(font), key = f + '\1' + std::string(text);
    const auto known = masks_.find(key);
    if (known != masks_.end()) return known->second;
    const std::string t(text);
    std::uint8_t* block = shellTextMask(t.c_str(), f.c_str());
    Mask m;
    std::memcpy(&m.width, block, sizeof m.width);
    std::memcpy(&m.height, block + 4, sizeof m.height);
    m.coverage.assign(block + 8, block + 8 + static_cast<std::size_t>(m.width) * m.height);
    std::free(block);
    if (masks_.size() > kKept) masks_.clear();
    return masks_.emplace(key, std::move(m)).first->second;
  }

  mutable std::unordered_map<std::string, Size> extents_;
  mutable std::unordered_map<std::string, Mask> masks_;
};

std::string translateInBrowser(const char* context, const char* text) {
  char* p = shellTranslateText(context, text);
  std::string s(p);
  std::free(p);
  return s;
}

const BrowserText browserText;

}  // namespace

void useBrowser(bool textOn) {
  setTranslator(&translateInBrowser);
  setTextRenderer(textOn ? &browserText : nullptr);
}

}  // namespace toolkit::web
