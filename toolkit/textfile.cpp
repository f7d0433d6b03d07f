#include "textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "errors.h"
#include "paths.h"

namespace toolkit {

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
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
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
  const QByteArray bytes = file.read(limit + 1);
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
