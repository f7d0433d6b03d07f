// The programs' icons as shapes, and their SVG.
#include "packaging/icon_shapes.h"

#include <cmath>
#include <cstdio>
#include <tuple>

namespace icons {

namespace {

constexpr Colour Navy = Colour::of(0x000080), Maroon = Colour::of(0x800000), Gray = Colour::of(0x808080),
                 Red = Colour::of(0xFF0000), Fuchsia = Colour::of(0xFF00FF), Lime = Colour::of(0x00C800),
                 Blue = Colour::of(0x0000FF), Green = Colour::of(0x008000), Black = Colour::of(0x000000),
                 White = Colour::of(0xFFFFFF), Edge = Colour::of(0x606060), None{};

Shape rect(double x1, double y1, double x2, double y2, Colour fill, double radius = 0,
           Colour stroke = None, double width = 0) {
  return {Shape::RoundRect, {{x1, y1}, {x2, y2}}, radius, fill, stroke, width};
}
Shape circle(double x, double y, double r, Colour fill) {
  return {Shape::Circle, {{x, y}}, r, fill};
}
Shape line(std::vector<Point> points, Colour stroke, double width) {
  return {Shape::Polyline, std::move(points), 0, None, stroke, width};
}

// The white tile every icon sits on.
Shape tile() { return rect(3, 3, 45, 45, White, 6, Edge, 1.5); }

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
  std::vector<Point> curve;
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
  const Colour colours[] = {Red, Fuchsia, Lime, Blue, Navy};
  // Small icons split the lanes at once and run them parallel, so that they
  // stay apart at a few pixels.
  const double spread = small ? 7.5 : 8, split = small ? 17 : 20, share = small ? 1 : 0.45;
  for (int k = 0; k < 5; ++k)
    icon.push_back(line({{9, 24}, {split, 24 + (k - 2) * spread * share}, {41, 24 + (k - 2) * spread}},
                        colours[k], small ? 4 : 3.5));
  icon.push_back(circle(9, 24, small ? 5 : 4.5, Black));
  return icon;
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string colour(Colour c) {
  if (c.none) return "none";
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(c.rgb & 0xFFFFFF));
  return text;
}

}  // namespace

Icon iconOf(std::string_view program, bool small) {
  if (program == "meansim") return meansimIcon(small);
  if (program == "battlesim") return battlesimIcon(small);
  if (program == "commutesim") return commutesimIcon(small);
  return {};
}

std::string svg(const Icon& icon) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n";
  for (const Shape& s : icon) {
    const std::string paint = " fill=\"" + colour(s.fill) + "\" stroke=\"" + colour(s.stroke) +
                              "\" stroke-width=\"" + number(s.width) + "\"";
    switch (s.kind) {
      case Shape::RoundRect:
        out += "  <rect x=\"" + number(s.points[0].x) + "\" y=\"" + number(s.points[0].y) + "\" width=\"" +
               number(s.points[1].x - s.points[0].x) + "\" height=\"" + number(s.points[1].y - s.points[0].y) +
               "\" rx=\"" + number(s.radius) + "\"" + paint + "/>\n";
        break;
      case Shape::Circle:
        out += "  <circle cx=\"" + number(s.points[0].x) + "\" cy=\"" + number(s.points[0].y) + "\" r=\"" +
               number(s.radius) + "\"" + paint + "/>\n";
        break;
      case Shape::Polyline: {
        std::string points;
        for (const Point& q : s.points) points += (points.empty() ? "" : " ") + number(q.x) + "," + number(q.y);
        out += "  <polyline points=\"" + points + "\"" + paint +
               " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
        break;
      }
    }
  }
  return out + "</svg>\n";
}

}  // namespace icons
