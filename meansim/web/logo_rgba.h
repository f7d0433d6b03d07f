#pragma once
// The logo picture of the window, as the page shows it: 153 x 139 pixels of
// the 16-colour palette, 0xFFRRGGBB, row after row.
#include <cstdint>
#include <vector>

namespace meansim_page {

inline constexpr int LogoWidth = 153;
inline constexpr int LogoHeight = 139;
// meansim's logo (meansim/logo_picture.h) as RGB.
std::vector<std::uint32_t> logoPixels();

}  // namespace meansim_page
