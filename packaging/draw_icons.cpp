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
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

constexpr double Grid = 48.0;
constexpr int Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct Shape {
  enum Kind { RoundRect, Circle, Polyline } kind;
  std::vector<QPointF> points;  // RoundRect: two corners; Circle: the centre
  double radius = 0;            // corner radius, or the circle's radius
  QColor fill = Qt::transparent;
  QColor stroke = Qt::transparent;
  double width = 0;
};
using Icon = std::vector<Shape>;

const QColor Navy(0x00, 0x00, 0x80), Maroon(0x80, 0x00, 0x00), Gray(0x80, 0x80, 0x80),
    Red(0xFF, 0x00, 0x00), Fuchsia(0xFF, 0x00, 0xFF), Lime(0x00, 0xC8, 0x00),
    Blue(0x00, 0x00, 0xFF), Green(0x00, 0x80, 0x00), Black(0, 0, 0);

Shape rect(double x1, double y1, double x2, double y2, QColor fill, double radius = 0,
           QColor stroke = Qt::transparent, double width = 0) {
  return {Shape::RoundRect, {{x1, y1}, {x2, y2}}, radius, fill, stroke, width};
}
Shape circle(double x, double y, double r, QColor fill) {
  return {Shape::Circle, {{x, y}}, r, fill};
}
Shape line(std::vector<QPointF> points, QColor stroke, double width) {
  return {Shape::Polyline, std::move(points), 0, Qt::transparent, stroke, width};
}

// The white tile every icon sits on.
Shape tile() { return rect(3, 3, 45, 45, Qt::white, 6, QColor(0x60, 0x60, 0x60), 1.5); }

// Bars of a histogram under the normal curve that fits them.
Icon meansimIcon(bool small) {
  const double mid = 24, sd = small ? 7.5 : 8;
  auto bell = [&](double x, double height) {
    const double z = (x - mid) / sd;
    return height * std::exp(-z * z / 2);
  };
  Icon icon{tile()};
  const double step = small ? 7 : 5, barWidth = small ? 6 : 4;
  const int bars = small ? 5 : 7;
  for (int i = 0; i < bars; ++i) {
    const double x = mid + (i - bars / 2) * step;
    icon.push_back(rect(x - barWidth / 2, 40 - bell(x, 25), x + barWidth / 2, 40, Gray));
  }
  icon.push_back(line({{7, 40}, {41, 40}}, Black, small ? 2.5 : 1.5));
  std::vector<QPointF> curve;
  for (double x = 7; x <= 41.01; x += 1) curve.push_back({x, 40 - bell(x, 31)});
  icon.push_back(line(curve, Red, small ? 4 : 2.5));
  return icon;
}

// Two soldiers facing each other across crossed lines of fire.
Icon battlesimIcon(bool small) {
  Icon icon{tile(), rect(5, 37, 43, 43, Green, 1.5)};
  const double head = small ? 5 : 4, body = small ? 4 : 3;
  for (const auto& [x, colour, gun] : {std::tuple{12.0, Navy, 1.0}, std::tuple{36.0, Maroon, -1.0}}) {
    icon.push_back(circle(x, 15, head, colour));
    icon.push_back(rect(x - body, 20, x + body, 38, colour, 1));
    if (!small) icon.push_back(line({{x, 25}, {x + gun * 9, 25}}, colour, 2));
  }
  const double w = small ? 3.5 : 2.5, in = small ? 1 : 0;
  icon.push_back(line({{19 + in, 19 + in}, {29 - in, 33 - in}}, Red, w));
  icon.push_back(line({{29 - in, 19 + in}, {19 + in, 33 - in}}, Red, w));
  return icon;
}

// Five lanes in the colours of the five options, fanning out from one start.
Icon commutesimIcon(bool small) {
  Icon icon{tile()};
  const QColor colours[] = {Red, Fuchsia, Lime, Blue, Navy};
  // Small icons split the lanes at once and run them parallel, so that they
  // stay apart at a few pixels.
  const double spread = small ? 7.5 : 8, split = small ? 17 : 20, share = small ? 1 : 0.45;
  for (int k = 0; k < 5; ++k)
    icon.push_back(line({{9, 24}, {split, 24 + (k - 2) * spread * share}, {41, 24 + (k - 2) * spread}},
                        colours[k], small ? 4 : 3.5));
  icon.push_back(circle(9, 24, small ? 5 : 4.5, Black));
  return icon;
}

Icon iconOf(const QString& program, bool small) {
  if (program == QLatin1String("meansim")) return meansimIcon(small);
  if (program == QLatin1String("battlesim")) return battlesimIcon(small);
  if (program == QLatin1String("commutesim")) return commutesimIcon(small);
  return {};
}

QImage paint(const Icon& icon, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / Grid, size / Grid);
  for (const Shape& s : icon) {
    p.setPen(s.stroke.alpha() ? QPen(s.stroke, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                              : QPen(Qt::NoPen));
    p.setBrush(s.fill.alpha() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
    switch (s.kind) {
      case Shape::RoundRect:
        p.drawRoundedRect(QRectF(s.points[0], s.points[1]), s.radius, s.radius);
        break;
      case Shape::Circle:
        p.drawEllipse(s.points[0], s.radius, s.radius);
        break;
      case Shape::Polyline:
        p.drawPolyline(s.points.data(), int(s.points.size()));
        break;
    }
  }
  return image;
}

QString svgColour(const QColor& c) { return c.alpha() ? c.name() : QStringLiteral("none"); }

QString svg(const Icon& icon) {
  QString out;
  QTextStream t(&out);
  t << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n";
  for (const Shape& s : icon) {
    const QString paint = QStringLiteral(" fill=\"%1\" stroke=\"%2\" stroke-width=\"%3\"")
                              .arg(svgColour(s.fill), svgColour(s.stroke))
                              .arg(s.width);
    QString points;
    for (const QPointF& q : s.points) points += QStringLiteral("%1,%2 ").arg(q.x()).arg(q.y());
    switch (s.kind) {
      case Shape::RoundRect:
        t << QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"")
                 .arg(s.points[0].x())
                 .arg(s.points[0].y())
                 .arg(s.points[1].x() - s.points[0].x())
                 .arg(s.points[1].y() - s.points[0].y())
                 .arg(s.radius)
          << paint << "/>\n";
        break;
      case Shape::Circle:
        t << QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\"")
                 .arg(s.points[0].x())
                 .arg(s.points[0].y())
                 .arg(s.radius)
          << paint << "/>\n";
        break;
      case Shape::Polyline:
        t << "  <polyline points=\""
          << points.trimmed() << "\"" << paint
          << " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
        break;
    }
  }
  t << "</svg>\n";
  return out;
}

bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: draw_icons OUTDIR ICON_ID=PROGRAM...\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    const QString id = arg.section(QLatin1Char('='), 0, 0);
    const QString program = arg.section(QLatin1Char('='), 1);
    if (id.isEmpty() || iconOf(program, false).empty()) {
      std::fprintf(stderr, "draw_icons: no icon for '%s'\n", argv[i]);
      return 2;
    }
    for (int size : Sizes) {
      const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
      const QString path = out.filePath(folder + QLatin1Char('/') + id + QStringLiteral(".png"));
      if (!out.mkpath(folder) || !paint(iconOf(program, size < 32), size).save(path, "PNG")) {
        std::fprintf(stderr, "draw_icons: cannot write %s\n", qPrintable(path));
        return 1;
      }
    }
    const QString folder = QStringLiteral("hicolor/scalable/apps");
    const QString path = out.filePath(folder + QLatin1Char('/') + id + QStringLiteral(".svg"));
    if (!out.mkpath(folder) || !write(path, svg(iconOf(program, false)).toUtf8())) {
      std::fprintf(stderr, "draw_icons: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
