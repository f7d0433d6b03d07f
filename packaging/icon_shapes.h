#pragma once
// The three programs' icons as a few plain shapes on a 48 x 48 grid, with no
// platform in them: the desktop's icon set paints them (draw_icons), and the
// web edition's app icons are drawn from their SVG.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace icons {

inline constexpr double Grid = 48.0;

struct Point {
  double x, y;
};

// A colour as 0xRRGGBB, or none.
struct Colour {
  std::uint32_t rgb = 0;
  bool none = true;
  static constexpr Colour of(std::uint32_t rgb) { return {rgb, false}; }
};

struct Shape {
  enum Kind { RoundRect, Circle, Polyline } kind;
  std::vector<Point> points;  // RoundRect: two corners; Circle: the centre
  double radius = 0;          // corner radius, or the circle's radius
  Colour fill;
  Colour stroke;
  double width = 0;
};
using Icon = std::vector<Shape>;

// The icon of "meansim", "battlesim" or "commutesim" (empty for another
// name); `small` gives the sparer variant with heavier strokes that keeps it
// legible below 32 pixels.
Icon iconOf(std::string_view program, bool small);

// The icon as an SVG document of 48 x 48.
std::string svg(const Icon& icon);

}  // namespace icons
