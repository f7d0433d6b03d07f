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

QString decodeText(const QByteArray& bytes) {
  // A leading byte-order mark stays in the text, as every other character
  // does: saving writes it back, so the file keeps its bytes.
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  QStringDecoder sjis("Shift_JIS");
  if (sjis.isValid()) {
    QString converted = sjis(bytes);
    if (!sjis.hasError()) return converted;
  }
  return text;  // neither: keep what UTF-8 made of it, with replacement characters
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
