/*
 * Helpers for taking a run's results out of a window. Bytes are written through QSaveFile, images
 * are encoded as PNG or grabbed from widgets, and save names are completed from a file dialog's
 * filter. The rest copies to the clipboard and formats CSV numbers and lines. withFilterExtension
 * relies on filterExtension for the extension it appends.
 */
#include "toolkit/desktop/export.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QWidget>
#include <charconv>

#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/paths.h"

namespace toolkit {

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(localPath(path));
  // Every failure cancels the pending write first, so the target stays as it was. It then throws,
  // naming the path as the caller gave it together with Qt's error text.
  auto fail = [&](const QString& cause) {
    file.cancelWriting();
    throw Error(QCoreApplication::translate("toolkit", "Cannot write %1: %2").arg(path, cause));
  };
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  // A short write is treated as a failure even when it reports no error.
  if (file.write(bytes) != bytes.size()) fail(file.errorString());
  if (!file.commit()) fail(file.errorString());
}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG"))
    throw Error(QCoreApplication::translate("toolkit", "Cannot encode the picture as PNG"));
  return bytes;
}

QImage widgetPicture(QWidget* widget) {
  // Converting to RGB32 gives a picture without an alpha channel, whatever format grab() returns.
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage widgetPicture(QWidget* widget, const QRect& area) {
  return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

QString filterExtension(const QString& filter) {
  // "CSV files (*.csv)" or a bare "*.csv": the first pattern's extension.
  const qsizetype open = filter.lastIndexOf(u'(');
  QString patterns = open >= 0 ? filter.mid(open + 1) : filter;
  if (patterns.endsWith(u')')) patterns.chop(1);
  const QString first =
      patterns.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts).value(0);
  if (!first.startsWith(QStringLiteral("*."))) return {};
  const QString extension = first.mid(2);
  for (QChar c : extension)
    if (c == u'*' || c == u'?' || c == u'[') return {};
  return extension;
}

QString withFilterExtension(const QString& path, const QString& filter) {
  const QString extension = filterExtension(filter);
  if (path.isEmpty() || extension.isEmpty()) return path;
  const QFileInfo info(path);
  // An existing directory, or a name that already has a suffix such as "lesson1.old", is returned
  // as chosen.
  if (info.isDir() || !info.suffix().isEmpty()) return path;
  // "lesson1." takes "png", not ".png".
  return path + (path.endsWith(u'.') ? extension : u'.' + extension);
}

void copyPicture(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

void copyText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString csvNumber(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminator, so result.ptr marks where the text ends.
  return QString::fromLatin1(text, result.ptr - text);
}

QString csvLine(const QStringList& fields) {
  QStringList quoted;
  quoted.reserve(fields.size());
  for (const QString& f : fields) {
    // Only fields holding a comma, a quote, CR or LF are quoted. For example, say "hi", you
    // becomes "say ""hi"", you".
    if (f.contains(u',') || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r')) {
      QString q = f;
      q.replace(u'"', QStringLiteral("\"\""));
      quoted << u'"' + q + u'"';
    } else {
      quoted << f;
    }
  }
  return quoted.join(u',') + u'\n';
}

}  // namespace toolkit
