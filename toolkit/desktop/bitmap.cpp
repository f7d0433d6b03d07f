/*
 * Turns decoded bitmaps into QImages and shows them in a picture control. loadBitmapFile checks
 * the file's size before reading and passes the bytes to the core decoder. imageOf then moves the
 * decoded buffers into the image without copying, except for 1-bit pictures, which it repacks.
 * ImageBox keeps the picture and a copy scaled to its own size.
 */
#include "toolkit/desktop/bitmap.h"

#include <QFile>
#include <QPainter>
#include <string_view>
#include <utility>

#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/paths.h"
#include "toolkit/desktop/textfile.h"

namespace toolkit {

namespace {

// Gives a buffer's pixels to an image, which frees them when it goes.
template <class Pixels>
QImage adopt(Pixels&& pixels, int width, int height, qsizetype bytesPerLine,
             QImage::Format format) {
  // The buffer is moved to the heap, and the QImage's cleanup function deletes it once no image
  // uses the pixels.
  auto* held = new Pixels(std::move(pixels));
  return QImage(reinterpret_cast<uchar*>(held->data()), width, height, bytesPerLine, format,
                [](void* p) { delete static_cast<Pixels*>(p); }, held);
}

}  // namespace

QImage imageOf(Bitmap&& bitmap) {
  const int w = bitmap.width, h = bitmap.height;
  QImage image;
  switch (bitmap.kind) {
    case Bitmap::Kind::Empty:
      return QImage();
    case Bitmap::Kind::Mono:
      image = QImage(w, h, QImage::Format_Mono);
      // Zeroed first because the loop only sets bits: each non-zero index turns on one bit,
      // highest bit first, so x = 10 sets 0x20 in byte 1.
      image.fill(0);
      for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        const std::uint8_t* index = bitmap.indices.data() + qsizetype(y) * bitmap.stride;
        for (int x = 0; x < w; ++x)
          if (index[x]) line[x / 8] |= uchar(0x80 >> (x % 8));
      }
      break;
    case Bitmap::Kind::Indexed:
      // The decoded rows, stride bytes apart, become the image's rows as they are.
      image = adopt(std::move(bitmap.indices), w, h, bitmap.stride, QImage::Format_Indexed8);
      break;
    case Bitmap::Kind::Rgb:
    case Bitmap::Kind::Argb:
      image =
          adopt(std::move(bitmap.colours), w, h, qsizetype(w) * 4,
                bitmap.kind == Bitmap::Kind::Rgb ? QImage::Format_RGB32 : QImage::Format_ARGB32);
      break;
  }
  // Any kind that carries a palette gets it, including the 1-bit kind.
  if (!bitmap.palette.empty())
    image.setColorTable(QList<QRgb>(bitmap.palette.begin(), bitmap.palette.end()));
  return image;
}

QImage decodeBitmap(const QByteArray& bytes) {
  return imageOf(decodeBitmap(std::string_view(bytes.constData(), size_t(bytes.size()))));
}

QImage loadBitmapFile(const QString& heldName) {
  const QString path = localPath(heldName);
  QFile file;
  if (!openRegularFile(file, path)) throw Error(texts::fileOpenError().arg(heldName));
  // A file that is too large is refused before any byte is read, and readAtMost also bounds the
  // read.
  if (file.size() > kBitmapFileLimit) throw Error(invalidBitmapMessage());
  return decodeBitmap(readAtMost(file, kBitmapFileLimit));
}

void ImageBox::setPicture(const QImage& image) {
  picture_ = image;
  // Dropping the scaled copy makes the next paint scale the new picture.
  shown_ = QImage();
  update();
}

void ImageBox::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  // Scaled once to the control, so that a large picture is not converted
  // whole on every repaint.
  if (shown_.size() != size()) shown_ = picture_.scaled(size(), Qt::IgnoreAspectRatio);
  QPainter p(this);
  p.drawImage(0, 0, shown_);
}

}  // namespace toolkit
