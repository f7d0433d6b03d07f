#include "textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

#include "errors.h"
#include "paths.h"

namespace toolkit {

QByteArray readAtMost(QIODevice& device, qint64 limit) {
  QByteArray bytes;
  char chunk[64 * 1024];
  while (bytes.size() <= limit) {
    const qint64 n = device.read(chunk, std::min<qint64>(sizeof chunk, limit + 1 - bytes.size()));
    if (n <= 0) break;
    bytes.append(chunk, n);
  }
  return bytes;
}

QString normalizeLineEnds(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      const QChar pair = c == u'\r' ? QChar(u'\n') : QChar(u'\r');
      if (i + 1 < text.size() && text[i + 1] == pair) ++i;
      out += u'\n';
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// Shift-JIS as Windows reads it. The converter at hand follows IBM's table,
// which swaps the control codes 0x1A, 0x1C and 0x7F; it marks a byte that it
// cannot read with SUB (or the replacement character), and keeps a character
// cut off at the end back unread. Control codes never belong to a double-byte
// character, so the bytes between them are converted piece by piece, each
// piece closed with a line feed that flushes a cut-off character, and the
// control codes are taken over as they are. Every SUB in a piece is then a
// byte that could not be read: it becomes the replacement character and is
// counted in `unreadable` (-1 when there is no Shift-JIS converter).
QString decodeShiftJis(const QByteArray& bytes, qsizetype& unreadable) {
  QStringDecoder sjis("Shift_JIS", QStringDecoder::Flag::Stateless);
  unreadable = sjis.isValid() ? 0 : -1;
  if (!sjis.isValid()) return {};
  QString out;
  out.reserve(bytes.size());
  auto convert = [&](qsizetype from, qsizetype to) {
    if (from == to) return;
    sjis.resetState();
    QString piece = sjis(bytes.sliced(from, to - from) + '\n');
    piece.chop(1);
    for (QChar& c : piece) {
      if (c == QChar(0x1A) || c == QChar(0xFFFD)) {
        c = QChar(0xFFFD);
        ++unreadable;
      }
    }
    out += piece;
  };
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char b = bytes[i];
    if (b == '\x1A' || b == '\x1C' || b == '\x7F') {
      convert(start, i);
      out += QChar(uchar(b));
      start = i + 1;
    }
  }
  convert(start, bytes.size());
  return out;
}

}  // namespace

QString decodeText(const QByteArray& bytes) {
  // A leading byte-order mark stays in the text, as every other character
  // does: saving writes it back, so the file keeps its bytes.
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  qsizetype sjisLost = 0;
  const QString converted = decodeShiftJis(bytes, sjisLost);
  if (sjisLost == 0) return converted;
  // Neither reads every byte (a stray byte, a file cut in the middle of a
  // character): take the reading that gives up on fewer bytes, so that old
  // notes with one bad byte still show their Japanese text.
  const qsizetype utf8Lost = text.count(QChar(0xFFFD)) - bytes.count("\xEF\xBF\xBD");
  return sjisLost > 0 && sjisLost < utf8Lost ? converted : text;
}

QString readTextFile(const QString& heldName, qint64 limit) {
  const QString path = localPath(heldName);
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
    throw Error(texts::fileOpenError.arg(heldName));
  if (file.size() > limit) throw Error(texts::memoTooLarge);
  // Read up to one byte past the limit: a file that grows or reports no size
  // (a pipe, a device) is still held to the limit.
  const QByteArray bytes = readAtMost(file, limit);
  if (bytes.size() > limit) throw Error(texts::memoTooLarge);
  if (file.error() != QFileDevice::NoError) throw Error(texts::fileOpenError.arg(heldName));
  return normalizeLineEnds(decodeText(bytes));
}

QByteArray encodeText(const QString& text) {
  QString crlf = text;
  crlf.replace(u'\n', QStringLiteral("\r\n"));
  return crlf.toUtf8();
}

void writeTextFile(const QString& heldName, const QString& text) {
  const QString path = localPath(heldName);
  const QByteArray bytes = encodeText(text);
  QSaveFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly) ||
      file.write(bytes) != bytes.size() || !file.commit()) {
    file.cancelWriting();
    throw Error(texts::fileCreateError.arg(heldName));
  }
}

}  // namespace toolkit
