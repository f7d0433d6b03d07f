// Load Image: any file gives a picture or one of the two bitmap errors.
// A picture is never null, never larger than the pixel limit, and has the
// size its header gives; an empty file gives the empty picture. Past the
// header checks, the core's decoder gives what Qt's own bitmap reader gives:
// the same refusals, the same format and the same pixels.
#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <string_view>
#include <cstdint>
#include <cstdlib>

#include "fuzz/check.h"
#include "toolkit/desktop/bitmap.h"

namespace {

const QString invalidBitmap = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です");
const QString streamReadError = QStringLiteral("ｽﾄﾘｰﾑからの読み込みｴﾗｰ");

bool isIndexed(const QImage& p) {
  return p.format() == QImage::Format_Indexed8 || p.format() == QImage::Format_Mono ||
         p.format() == QImage::Format_MonoLSB;
}

struct Outcome {
  QImage picture;
  QString error;
};

void checkOutcome(const QByteArray& bytes, const Outcome& got) {
  if (bytes.isEmpty()) {
    FUZZ_CHECK(got.error.isNull() && got.picture.isNull(), "an empty file gives the empty picture");
    return;
  }
  if (bytes.size() < 14) {
    FUZZ_CHECK(got.error == streamReadError,
               "a file shorter than the file header: stream read error");
    return;
  }
  if (!bytes.startsWith("BM")) {
    FUZZ_CHECK(got.error == invalidBitmap, "a file without the bitmap mark: invalid bitmap");
    return;
  }
  if (!got.error.isNull()) {
    FUZZ_CHECK(got.error == invalidBitmap || got.error == streamReadError,
               "a broken bitmap: invalid bitmap, or the stream read error when cut short");
    return;
  }
  const QImage& p = got.picture;
  FUZZ_CHECK(!p.isNull() && p.width() > 0 && p.height() > 0, "a loaded picture is not empty");
  FUZZ_CHECK(qint64(p.width()) * p.height() <= toolkit::kBitmapPixelLimit,
             "a loaded picture is within the pixel limit");
  if (isIndexed(p)) {
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        FUZZ_CHECK(p.pixelIndex(x, y) < p.colorCount(), "every pixel has a colour in the palette");
  }
  // A picture that loads has the size of its info header (the height's sign
  // only says which row comes first).
  FUZZ_CHECK(bytes.size() >= 26, "a picture without an info header");
  const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
  // An uncompressed picture's rows are all in the file.
  if (qFromLittleEndian<quint32>(d + 14) >= 40 && bytes.size() >= 34 &&
      qFromLittleEndian<quint32>(d + 30) == 0) {
    const qint64 bits = qFromLittleEndian<quint16>(d + 28);
    FUZZ_CHECK((p.width() * bits + 31) / 32 * 4 * qint64(p.height()) <= bytes.size(),
               "an uncompressed picture's rows are in the file");
  }
  if (qFromLittleEndian<quint32>(d + 14) >= 40) {
    FUZZ_CHECK(p.width() == qFromLittleEndian<qint32>(d + 18), "picture width is the header's");
    FUZZ_CHECK(p.height() == std::abs(qint64(qFromLittleEndian<qint32>(d + 22))),
               "picture height is the header's");
  }
}

// Pixel for pixel; an indexed picture by its indices and its colour table.
bool samePicture(const QImage& a, const QImage& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  if (a.size() != b.size() || a.format() != b.format() || a.colorTable() != b.colorTable())
    return false;
  const bool indexed = isIndexed(a);
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (indexed ? a.pixelIndex(x, y) != b.pixelIndex(x, y) : a.pixel(x, y) != b.pixel(x, y))
        return false;
  return true;
}

// Qt's bitmap reader on bytes that passed the header checks. Pixels that a
// short or broken file does not give are black: the reader is handed a
// cleared picture of the size and format it will make, which it reuses.
Outcome qtDecode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  reader.setDecideFormatFromContent(false);
  Outcome o;
  const QImage::Format format = reader.imageFormat();
  const QSize size = reader.size();  // a height may be negative
  if (format != QImage::Format_Invalid && size.width() > 0 && size.height() != 0) {
    o.picture = QImage(size.width(), int(std::abs(qint64(size.height()))), format);
    o.picture.fill(0);
  }
  if (!reader.read(&o.picture) || o.picture.isNull()) return {QImage(), invalidBitmap};
  // An index past the palette's end is black.
  if (isIndexed(o.picture) && o.picture.colorCount() < (1 << o.picture.depth())) {
    QList<QRgb> table = o.picture.colorTable();
    table.resize(1 << o.picture.depth(), qRgb(0, 0, 0));
    o.picture.setColorTable(table);
  }
  return o;
}

// The same picture as Qt's: size, format, every pixel's colour and, where
// indexed, every pixel's index (a 1-bit picture's table may be longer).
bool sameAsQt(const QImage& a, const QImage& qt) {
  if (a.isNull() || qt.isNull()) return a.isNull() == qt.isNull();
  if (a.size() != qt.size() || a.format() != qt.format()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != qt.pixel(x, y) ||
          (isIndexed(a) && a.pixelIndex(x, y) != qt.pixelIndex(x, y)))
        return false;
  return true;
}

Outcome decode(const QByteArray& bytes) {
  Outcome o;
  o.error = fuzz::errorOf([&] { o.picture = toolkit::decodeBitmap(bytes); });
  return o;
}

Outcome load(const QString& path) {
  Outcome o;
  o.error = fuzz::errorOf([&] { o.picture = toolkit::loadBitmapFile(path); });
  return o;
}

// Pictures whose header asks for more than this many pixels, though within
// the limit, are left out: they take the same paths as small ones, only
// slower (the limit itself is checked before anything is allocated).
constexpr qint64 kLargestTried = 1 << 20;

qint64 headerPixels(const QByteArray& bytes) {
  if (bytes.size() < 26 || !bytes.startsWith("BM")) return 0;
  const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
  const quint32 header = qFromLittleEndian<quint32>(d + 14);
  if (header == 12)
    return qint64(qFromLittleEndian<quint16>(d + 18)) * qFromLittleEndian<quint16>(d + 20);
  return std::abs(qint64(qFromLittleEndian<qint32>(d + 18)) * qFromLittleEndian<qint32>(d + 22));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qint64 pixels = headerPixels(bytes);
  if (pixels > kLargestTried && pixels <= toolkit::kBitmapPixelLimit) return 0;
  const Outcome decoded = decode(bytes);
  checkOutcome(bytes, decoded);
  const QString headerError = fuzz::errorOf([&] {
    toolkit::checkBitmapHeader(std::string_view(bytes.constData(), size_t(bytes.size())));
  });
  if (!headerError.isNull()) {
    FUZZ_CHECK(decoded.error == headerError, "a file the header checks refuse: their error");
  } else if (!bytes.isEmpty()) {
    const Outcome qt = qtDecode(bytes);
    FUZZ_CHECK(decoded.error == qt.error, "refused where Qt's reader refuses");
    FUZZ_CHECK(sameAsQt(decoded.picture, qt.picture), "the picture Qt's reader gives");
  }
  // Through a file, as Load Image reads it, for every eighth input: the same
  // outcome, pixel for pixel.
  if (size > 0 && data[size - 1] % 8 == 0) {
    const QString path = fuzz::scratchPath("picture.bmp");
    fuzz::writeBytes(path, bytes);
    const Outcome loaded = load(path);
    FUZZ_CHECK(loaded.error == decoded.error && samePicture(loaded.picture, decoded.picture),
               "a file loads as its bytes decode");
  }
  return 0;
}
