#pragma once
// Bitmap files for a picture control: only Windows bitmaps ("BM") load. The
// core decodes them (toolkit/core/bitmap_file.h); here they become images.
#include <QImage>
#include <QString>

#include "toolkit/core/bitmap_file.h"

namespace toolkit {

// Loads a bitmap file. Returns a null image for a 0-byte file (the picture
// becomes empty). Throws Error: the open error when the file cannot be
// opened, the stream read error for a file shorter than a bitmap file header
// (14 bytes), the invalid-bitmap error for anything that is not a bitmap.
QImage loadBitmapFile(const QString& heldName);
QImage decodeBitmap(const QByteArray& bytes);

// A decoded picture as an image: 1 bit a pixel as Format_Mono, 4 and 8 bits
// as Format_Indexed8 with the picture's palette, the others as Format_RGB32
// or, with an alpha mask, Format_ARGB32. The pixels are taken over, not copied.
QImage imageOf(Bitmap&& bitmap);

// A picture control: shows its picture stretched to the control, aspect not kept.
}  // namespace toolkit

#include <QWidget>
namespace toolkit {
class ImageBox : public QWidget {
  Q_OBJECT
 public:
  explicit ImageBox(QWidget* parent = nullptr) : QWidget(parent) {}
  void setPicture(const QImage& image);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QImage shown_;
};
}  // namespace toolkit
