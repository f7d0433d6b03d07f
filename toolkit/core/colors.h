#pragma once
// Colour values as the window system writes them: 0x00BBGGRR, and the
// system colours, which carry 0x80000000 and resolve to the platform's
// palette. Nothing here depends on a window library.
#include <cstdint>

namespace toolkit {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clScrollBar = 0x80000000;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clInfoBk = 0x80000018;

constexpr bool isSystemColor(TColor c) { return (c & 0x80000000u) != 0; }

// 0x00BBGGRR of an RGB colour (alpha ignored).
constexpr TColor fromRgb(int r, int g, int b) {
  return static_cast<TColor>((b & 0xFF) << 16 | (g & 0xFF) << 8 | (r & 0xFF));
}

// A pixel as the surfaces store it: 0xFFRRGGBB (opaque), from a plain colour.
constexpr std::uint32_t pixelOf(TColor plain) {
  return 0xFF000000u | (plain & 0xFFu) << 16 | (plain & 0xFF00u) | (plain >> 16 & 0xFFu);
}
// The plain 0x00BBGGRR colour of a stored pixel.
constexpr TColor colorOfPixel(std::uint32_t pixel) {
  return fromRgb(static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                 static_cast<int>(pixel & 0xFF));
}

// The platform's palette: what each system colour shows as, 0x00BBGGRR. The
// desktop installs the window library's palette; until a platform installs
// one, the built-in palette (white window, light grey button face) applies.
using SystemColors = TColor (*)(TColor systemColor);
void setSystemColors(SystemColors palette);

// The plain 0x00BBGGRR value of what a TColor shows as on the screen.
TColor resolve(TColor c);

}  // namespace toolkit
