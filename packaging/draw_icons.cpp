// Draws the icons of the three programs: PNGs at the sizes of the hicolor
// icon theme and an SVG of the same shapes.
//
//   draw_icons OUTDIR ICON_ID=PROGRAM...
//
// writes OUTDIR/hicolor/NxN/apps/ICON_ID.png for every size and
// OUTDIR/hicolor/scalable/apps/ICON_ID.svg. Each icon is a few plain shapes on
// a 48 x 48 grid; below 32 pixels a sparer variant with heavier strokes keeps
// it legible.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <cstdio>
#include <vector>

#include "packaging/icon_shapes.h"

namespace {

using icons::Icon;
using icons::Shape;

// Sizes 16, 22 and 24 fall below 32 and get the sparer variant.
constexpr int Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QColor qColour(icons::Colour c) { return c.none ? QColor(Qt::transparent) : QColor(QRgb(c.rgb)); }
QPointF qPoint(icons::Point p) { return {p.x, p.y}; }

QImage paint(const Icon& icon, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the 48-unit grid onto the image, for example 16/48 of a unit per pixel at size 16.
  p.scale(size / icons::Grid, size / icons::Grid);
  for (const Shape& s : icon) {
    // Round caps and joins keep the ends of heavy strokes smooth at small sizes.
    p.setPen(s.stroke.none ? QPen(Qt::NoPen)
                           : QPen(qColour(s.stroke), s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(s.fill.none ? QBrush(Qt::NoBrush) : QBrush(qColour(s.fill)));
    switch (s.kind) {
      case Shape::RoundRect:
        // points[0] and points[1] are opposite corners of the rectangle.
        p.drawRoundedRect(QRectF(qPoint(s.points[0]), qPoint(s.points[1])), s.radius, s.radius);
        break;
      case Shape::Circle:
        p.drawEllipse(qPoint(s.points[0]), s.radius, s.radius);
        break;
      case Shape::Polyline: {
        std::vector<QPointF> points;
        for (const icons::Point& q : s.points) points.push_back(qPoint(q));
        p.drawPolyline(points.data(), int(points.size()));
        break;
      }
    }
  }
  return image;
}

bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // True only when the file opened and every byte was written.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  // Requires at least OUTDIR and one ICON_ID=PROGRAM; otherwise it exits with 2.
  if (argc < 3) {
    std::fprintf(stderr, "usage: draw_icons OUTDIR ICON_ID=PROGRAM...\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    // The id is the text before the first "=". The program is everything after it, including any
    // later "=".
    const QString id = arg.section(QLatin1Char('='), 0, 0);
    const QString program = arg.section(QLatin1Char('='), 1);
    // An empty icon means the program is unknown, so nothing is written for it and the tool exits
    // with 2.
    if (id.isEmpty() || icons::iconOf(program.toStdString(), false).empty()) {
      std::fprintf(stderr, "draw_icons: no icon for '%s'\n", argv[i]);
      return 2;
    }
    for (int size : Sizes) {
      const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
      const QString path = out.filePath(folder + QLatin1Char('/') + id + QStringLiteral(".png"));
      // mkpath creates the nested folders. A failure exits with 1 and leaves the files already
      // written in place.
      if (!out.mkpath(folder) || !paint(icons::iconOf(program.toStdString(), size < 32), size).save(path, "PNG")) {
        std::fprintf(stderr, "draw_icons: cannot write %s\n", qPrintable(path));
        return 1;
      }
    }
    const QString folder = QStringLiteral("hicolor/scalable/apps");
    const QString path = out.filePath(folder + QLatin1Char('/') + id + QStringLiteral(".svg"));
    // The SVG always uses the full variant, which matches the sizes from 32 up.
    if (!out.mkpath(folder) || !write(path, QByteArray::fromStdString(icons::svg(icons::iconOf(program.toStdString(), false))))) {
      std::fprintf(stderr, "draw_icons: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
