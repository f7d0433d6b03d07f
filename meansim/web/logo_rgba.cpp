/*
 * Turns the logo's palette indices into opaque 0xFFRRGGBB pixels, keeping the picture's row order.
 */
#include "meansim/web/logo_rgba.h"

#include "meansim/core/logo_picture.h"

namespace meansim_page {

std::vector<std::uint32_t> logoPixels() {
  const meansim::LogoPicture picture = meansim::logoPicture();
  std::vector<std::uint32_t> pixels;
  pixels.reserve(picture.indices.size());
  for (std::uint8_t c : picture.indices)
    pixels.push_back(0xFF000000u | meansim::LogoPicture::Palette[c]);
  return pixels;
}

}  // namespace meansim_page
