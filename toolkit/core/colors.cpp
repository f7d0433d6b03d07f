#include "toolkit/core/colors.h"

namespace toolkit {

namespace {
TColor builtInPalette(TColor c) {
  switch (c & 0xFF) {
    case 0x00: return fromRgb(200, 200, 200);  // scroll bar track
    case 0x05: return clWhite;                 // window background
    case 0x08: return clBlack;                 // window text
    case 0x18: return fromRgb(255, 255, 225);  // tooltip background
    default: return fromRgb(240, 240, 240);    // button face and the rest
  }
}

SystemColors palette = nullptr;
}  // namespace

void setSystemColors(SystemColors p) { palette = p; }

TColor resolve(TColor c) {
  if (!isSystemColor(c)) return c & 0xFFFFFFu;
  return (palette ? palette : builtInPalette)(c) & 0xFFFFFFu;
}

}  // namespace toolkit
