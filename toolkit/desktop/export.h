#pragma once
// Taking a run away: pictures of what a window shows, saved as PNG or put on
// the clipboard, and data files of a run in CSV.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class QRect;
class QWidget;

namespace toolkit {

// Writes a whole file atomically: the bytes go to a temporary file that
// replaces the target only when all of them are written, so a failure
// leaves an existing file whole. Throws Error naming the file and the cause.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// The PNG encoding of an image.
QByteArray pngBytes(const QImage& image);

// What a widget and its children show now, at the widget's own size: the
// window's content without its frame when given the window's client area.
QImage widgetPicture(QWidget* widget);
// What the part `area` (in the widget's coordinates) of a widget shows now.
QImage widgetPicture(QWidget* widget, const QRect& area);

// The name a save writes: `path` as chosen, or with the extension of the
// filter's first pattern ("PNG pictures (*.png)": ".png") when it has none,
// so that "lesson1" is saved as "lesson1.png".
QString withFilterExtension(const QString& path, const QString& filter);
// The extension of a filter's first pattern without its dot ("png"); empty
// when the pattern names none.
QString filterExtension(const QString& filter);

// Puts a picture on the clipboard.
void copyPicture(const QImage& image);
// Puts a text on the clipboard.
void copyText(const QString& text);

// A number as CSV writes it: the shortest text that reads back as the same
// double, with '.' as decimal point whatever the locale.
QString csvNumber(double value);

// One CSV line ending in "\n": fields joined by commas, a field that holds a
// comma, a quote or a line break quoted with its quotes doubled.
QString csvLine(const QStringList& fields);

}  // namespace toolkit
