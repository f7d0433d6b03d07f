#include "toolkit/web/browser.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "toolkit/core/canvas.h"
#include "toolkit/core/colors.h"
#include "toolkit/core/translate.h"

EM_JS(int, shellTextWidth, (const char* text, const char* font), {
  return shellText.width(UTF8ToString(text), UTF8ToString(font));
});
EM_JS(int, shellTextHeight, (const char* font), {
  return shellText.height(UTF8ToString(font));
});
EM_JS(void, shellDrawText,
      (std::uint32_t* pixels, int width, int height, int x, int y, const char* text,
       const char* font, int rgb),
      {
        shellText.draw(HEAPU32, pixels >> 2, width, height, x, y, UTF8ToString(text), UTF8ToString(font), rgb);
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

class BrowserText : public TextRenderer {
 public:
  Size extent(std::string_view text, const Font& font) const override {
    const std::string t(text), f = cssFont(font);
    return {shellTextWidth(t.c_str(), f.c_str()), shellTextHeight(f.c_str())};
  }
  void drawGlyphs(Surface& surface, int x, int y, std::string_view text,
                  const Font& font) const override {
    const std::string t(text), f = cssFont(font);
    const TColor c = resolve(font.color);
    // 0x00BBGGRR to 0xRRGGBB
    const int rgb = static_cast<int>((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
    shellDrawText(surface.writablePixels(), surface.width(), surface.height(), x, y, t.c_str(),
                    f.c_str(), rgb);
  }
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
