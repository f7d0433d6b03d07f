#include "bitmap.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include "errors.h"
#include "paths.h"
#include "textfile.h"

namespace toolkit {

QImage decodeBitmap(const QByteArray& bytes) {
  if (bytes.isEmpty()) return QImage();
  if (bytes.size() < 14) throw Error(texts::streamReadError);
  if (bytes[0] != 'B' || bytes[1] != 'M') throw Error(texts::invalidBitmap);
  // Size of the picture from the info header, checked before anything is allocated.
  if (bytes.size() < 26) throw Error(texts::invalidBitmap);
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const quint32 headerSize = qFromLittleEndian<quint32>(data + 14);
  qint64 w = 0, h = 0;
  if (headerSize == 12) {
    w = qFromLittleEndian<quint16>(data + 18);
    h = qFromLittleEndian<quint16>(data + 20);
  } else if (headerSize >= 40 && bytes.size() >= 26) {
    w = qFromLittleEndian<qint32>(data + 18);
    h = qFromLittleEndian<qint32>(data + 22);
  } else {
    throw Error(texts::invalidBitmap);
  }
  if (w <= 0 || h == 0 || h == INT32_MIN || w * std::abs(h) > kBitmapPixelLimit)
    throw Error(texts::invalidBitmap);
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  reader.setDecideFormatFromContent(false);
  // The reader leaves pixels that a short or broken file does not give as
  // it found them in memory. Handing it a cleared picture of the size and
  // format it will make (it reuses such a picture) keeps them black.
  QImage image;
  const QImage::Format format = reader.imageFormat();
  const QSize size = reader.size();  // the reader's reading of the header; a height may be negative
  if (format != QImage::Format_Invalid && size.width() > 0 && size.height() != 0 &&
      qint64(size.width()) * std::abs(qint64(size.height())) <= kBitmapPixelLimit) {
    image = QImage(size.width(), int(std::abs(qint64(size.height()))), format);
    image.fill(0);
  }
  if (!reader.read(&image) || image.isNull()) throw Error(texts::invalidBitmap);
  // A palette shorter than the pixels' indices reach (the file's own count
  // of colours) is filled up with black, so that every pixel has a colour.
  const QImage::Format made = image.format();
  const bool indexed = made == QImage::Format_Indexed8 || made == QImage::Format_Mono ||
                       made == QImage::Format_MonoLSB;
  if (indexed && image.colorCount() < (1 << image.depth())) {
    QList<QRgb> table = image.colorTable();
    table.resize(1 << image.depth(), qRgb(0, 0, 0));
    image.setColorTable(table);
  }
  return image;
}

QImage loadBitmapFile(const QString& heldName) {
  const QString path = localPath(heldName);
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
    throw Error(texts::fileOpenError.arg(heldName));
  if (file.size() > kBitmapFileLimit) throw Error(texts::invalidBitmap);
  return decodeBitmap(readAtMost(file, kBitmapFileLimit));
}

void ImageBox::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.drawImage(rect(), picture_);
}

}  // namespace toolkit
