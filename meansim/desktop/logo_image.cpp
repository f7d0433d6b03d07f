/*
 * Builds the window's logo as an 8-bit indexed image: each palette colour gets a full alpha byte,
 * and the picture's index bytes fill it row by row.
 */
#include "meansim/desktop/logo_image.h"

#include <QVector>

#include "meansim/core/logo_picture.h"

namespace meansim {

QImage makeLogo() {
  const LogoPicture picture = logoPicture();
  QImage img(LogoPicture::Width, LogoPicture::Height, QImage::Format_Indexed8);
  QVector<QRgb> colours;
  for (std::uint32_t rgb : LogoPicture::Palette) colours.push_back(0xFF000000u | rgb);
  img.setColorTable(colours);
  // Each row is copied on its own because a scan line may be padded past Width bytes.
  for (int y = 0; y < LogoPicture::Height; ++y)
    std::copy_n(picture.indices.begin() + y * LogoPicture::Width, LogoPicture::Width,
                img.scanLine(y));
  return img;
}

}  // namespace meansim
