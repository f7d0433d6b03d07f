/*
 * Draws the two 18x18 button pictures with QPainter on transparent ARGB images. Each picture is
 * wrapped in a QIcon whose Disabled mode uses a greyed copy made from the same image.
 */
#include "toolkit/desktop/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace toolkit {

namespace {

QImage greyed(const QImage& src) {
  QImage out = src.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int a = qAlpha(line[x]);
      if (a == 0) continue;
      // Only a quarter of the brightness is kept, above a base of 128, so visible pixels land
      // between 128 and 191 with alpha unchanged. For example, pure green has a gray of 127 and
      // becomes 159.
      const int g = 128 + qGray(line[x]) / 4;
      line[x] = qRgba(g, g, g, a);
    }
  }
  return out;
}

QIcon withGreyed(const QImage& normal) {
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
  icon.addPixmap(QPixmap::fromImage(greyed(normal)), QIcon::Disabled);
  return icon;
}

}  // namespace

QIcon checkGlyph() {
  QImage img(18, 18, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tick;
  tick.moveTo(2, 9);
  tick.lineTo(7, 15);
  tick.lineTo(16, 3);
  // A wide dark stroke goes under a narrower bright one on the same path, giving the tick an
  // outline 0.9 px wide on each side.
  p.setPen(QPen(QColor(0, 96, 0), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  p.setPen(QPen(QColor(0, 176, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  p.end();
  return withGreyed(img);
}

QIcon doorGlyph() {
  QImage img(18, 18, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  // Door frame.
  p.setPen(QColor(64, 64, 64));
  p.setBrush(QColor(40, 40, 40));
  p.drawRect(3, 1, 11, 15);
  // The open door leaf, swung toward the viewer.
  QPolygon leaf;
  // The leaf shares the frame's left edge, and its lower corners reach past the frame's bottom row
  // 16, so it looks swung outward.
  leaf << QPoint(3, 1) << QPoint(9, 3) << QPoint(9, 17) << QPoint(3, 16);
  p.setPen(QColor(90, 50, 10));
  p.setBrush(QColor(200, 140, 40));
  p.drawPolygon(leaf);
  p.setPen(QColor(255, 230, 80));
  // A single yellow point serves as the handle.
  p.drawPoint(8, 10);
  p.end();
  return withGreyed(img);
}

}  // namespace toolkit
