#pragma once
// The canvas on the desktop: text drawn by Qt, pictures as QImage, and the
// canvas's geometry in Qt's types.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "toolkit/core/canvas.h"
#include "toolkit/desktop/qt_colors.h"

namespace toolkit {

// Makes Qt draw every canvas's text and translate the core's texts (done
// before the first window is made).
void installQtPlatform();

// The picture as it is now (it stays so, whatever is drawn later).
QImage imageOf(const Surface& surface);

inline QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }
inline Rect fromQRect(const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }
inline QPoint toQPoint(const Point& p) { return QPoint(p.x, p.y); }
inline QSize toQSize(const Size& s) { return QSize(s.width, s.height); }

// Text given as QString.
inline void textOut(Canvas& canvas, int x, int y, const QString& text) {
  canvas.textOut(x, y, text.toStdString());
}
inline QSize textExtent(const Canvas& canvas, const QString& text) {
  return toQSize(canvas.textExtent(text.toStdString()));
}

}  // namespace toolkit
