#pragma once
// The window's logo, drawn with no window library: a 153 x 139 picture in the
// 16 colours of the standard palette (one palette index a pixel, row after
// row): bars of a sample-mean distribution under a bell curve, with the sign
// of the mean. The desktop shows it as an 8-bit indexed image, the web page
// as RGB pixels.
#include <array>
#include <cstdint>
#include <vector>

namespace meansim {

struct LogoPicture {
  static constexpr int Width = 153;
  static constexpr int Height = 139;
  // 0xRRGGBB of each palette index.
  static constexpr std::array<std::uint32_t, 16> Palette = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  std::vector<std::uint8_t> indices;  // Width x Height
};

LogoPicture logoPicture();

}  // namespace meansim
