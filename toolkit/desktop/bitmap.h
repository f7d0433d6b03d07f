#pragma once
// Bitmap files for a picture control: only Windows bitmaps ("BM") load.
#include <QImage>
#include <QString>

namespace toolkit {

// Loads a bitmap file. Returns a null image for a 0-byte file (the picture
// becomes empty). Throws Error: the open error when the file cannot be
// opened, the stream read error for a file shorter than a bitmap file header
// (14 bytes), the invalid-bitmap error for anything that is not a bitmap.
QImage loadBitmapFile(const QString& heldName);
QImage decodeBitmap(const QByteArray& bytes);

// Largest bitmap file taken, and largest picture (width x height), so that a
// hostile header cannot make the program allocate without bound.
inline constexpr qint64 kBitmapFileLimit = 256 * 1024 * 1024;
inline constexpr qint64 kBitmapPixelLimit = 32 * 1024 * 1024;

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
