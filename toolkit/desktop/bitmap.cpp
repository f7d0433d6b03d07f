#include "toolkit/desktop/bitmap.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/paths.h"
#include "toolkit/desktop/textfile.h"

namespace toolkit {

QImage decodeBitmap(const QByteArray& bytes) {
  if (bytes.isEmpty()) return QImage();
  if (bytes.size() < 14) throw Error(texts::streamReadError());
  if (bytes[0] != 'B' || bytes[1] != 'M') throw Error(texts::invalidBitmap());
  // Size of the picture from the info header, checked before anything is allocated.
  if (bytes.size() < 26) throw Error(texts::invalidBitmap());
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
    throw Error(texts::invalidBitmap());
  }
  if (w <= 0 || h == 0 || h == INT32_MIN) throw Error(texts::invalidBitmap());
  // The pixel data must be able to give the picture it claims, before any
  // of it is allocated: an uncompressed bitmap holds all its rows, a
  // run-length one at most 255 pixels for every two bytes.
  const quint32 bitCount = headerSize == 12 ? qFromLittleEndian<quint16>(data + 24)
                           : bytes.size() >= 30 ? qFromLittleEndian<quint16>(data + 28) : 0;
  const quint32 compression =
      headerSize >= 40 && bytes.size() >= 34 ? qFromLittleEndian<quint32>(data + 30) : 0;
  const qint64 offset = qFromLittleEndian<quint32>(data + 10);
  const qint64 dataStart = std::max<qint64>(offset, 14 + qint64(headerSize));
  const qint64 available = std::max<qint64>(0, bytes.size() - dataStart);
  const qint64 pixels = w * std::abs(h);
  if (compression == 1 || compression == 2) {  // RLE8, RLE4
    if (pixels > available / 2 * 255) throw Error(texts::streamReadError());
  } else if (bitCount >= 1 && bitCount <= 32 &&
             (compression == 0 || compression == 3 || compression == 6)) {
    const qint64 rowBytes = (w * bitCount + 31) / 32 * 4;
    if (rowBytes > available / std::abs(h)) throw Error(texts::streamReadError());  // no overflow
  }
  if (pixels > kBitmapPixelLimit) throw Error(texts::invalidBitmap());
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
  if (!reader.read(&image) || image.isNull()) throw Error(texts::invalidBitmap());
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
  QFile file;
  if (!openRegularFile(file, path)) throw Error(texts::fileOpenError().arg(heldName));
  if (file.size() > kBitmapFileLimit) throw Error(texts::invalidBitmap());
  return decodeBitmap(readAtMost(file, kBitmapFileLimit));
}

void ImageBox::setPicture(const QImage& image) {
  picture_ = image;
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
