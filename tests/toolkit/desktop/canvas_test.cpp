#include <gtest/gtest.h>

#include <QRegion>
#include <functional>

#include "toolkit/desktop/qt_canvas.h"
#include "toolkit/desktop/paintbox.h"

using namespace toolkit;

namespace {
// Columns (or rows) of a row (or column) that have colour c.
std::vector<int> runOf(const Canvas& cv, int fixed, bool row, TColor c) {
  std::vector<int> out;
  const int n = row ? cv.width() : cv.height();
  for (int i = 0; i < n; ++i)
    if ((row ? cv.pixel(i, fixed) : cv.pixel(fixed, i)) == c) out.push_back(i);
  return out;
}
std::vector<int> range(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}
}  // namespace

TEST(Canvas, LineToLeavesOutTargetAndMovesPen) {
  Canvas cv(20, 20, clWhite);
  cv.pen.color = clRed;
  cv.moveTo(2, 5);
  cv.lineTo(8, 5);
  EXPECT_EQ(runOf(cv, 5, true, clRed), range(2, 7));
  EXPECT_EQ(cv.penPos(), (Point{8, 5}));
  cv.lineTo(8, 1);  // continues from the target, which it now draws
  EXPECT_EQ(runOf(cv, 8, false, clRed), range(2, 5));
  // A diagonal covers one pixel per step and stops short of its end.
  Canvas d(10, 10, clWhite);
  d.pen.color = clBlack;
  d.moveTo(0, 0);
  d.lineTo(4, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.pixel(i, i), clBlack) << i;
  EXPECT_EQ(d.pixel(4, 4), clWhite);
}

TEST(Canvas, DottedPenDrawsTwoLeavesTwoAcrossAPolylineAndRestartsOnMove) {
  Canvas cv(20, 20, clWhite);
  cv.pen.color = clRed;
  cv.pen.style = PenStyle::Dot;
  cv.moveTo(0, 5);
  cv.lineTo(3, 5);  // pixels 0, 1 on, 2 off
  cv.lineTo(9, 5);  // 3 off, 4, 5 on, 6, 7 off, 8 on
  EXPECT_EQ(runOf(cv, 5, true, clRed), (std::vector<int>{0, 1, 4, 5, 8}));
  cv.moveTo(3, 10);
  cv.lineTo(6, 10);
  EXPECT_EQ(runOf(cv, 10, true, clRed), (std::vector<int>{3, 4}));
  cv.pen.style = PenStyle::Solid;
  cv.moveTo(0, 15);
  cv.lineTo(5, 15);
  EXPECT_EQ(runOf(cv, 15, true, clRed), range(0, 4));
}

TEST(Canvas, EveryChangedPixelLiesInTheAreaReportedForRepaint) {
  // A line in each direction, and the shapes with corners in any order: the
  // screen repaints only what is reported, so a pixel outside would never show.
  const std::vector<std::function<void(Canvas&)>> draws = {
      [](Canvas& c) { c.moveTo(10, 10); c.lineTo(2, 3); },
      [](Canvas& c) { c.moveTo(10, 10); c.lineTo(18, 3); },
      [](Canvas& c) { c.moveTo(10, 10); c.lineTo(2, 17); },
      [](Canvas& c) { c.moveTo(10, 10); c.lineTo(17, 18); },
      [](Canvas& c) { c.moveTo(10, 10); c.lineTo(10, 1); },
      [](Canvas& c) { c.moveTo(10, 10); c.lineTo(1, 10); },
      [](Canvas& c) { c.rectangle(15, 15, 3, 4); },
      [](Canvas& c) { c.ellipse(16, 2, 4, 12); },
  };
  for (std::size_t i = 0; i < draws.size(); ++i) {
    Canvas cv(20, 20, clWhite);
    cv.pen.color = clRed;
    cv.brush.color = clBlue;
    QRegion reported;
    cv.onChange = [&](const Rect& r) { reported += toQRect(r); };
    const QImage before = imageOf(cv);
    draws[i](cv);
    int changed = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (imageOf(cv).pixel(x, y) != before.pixel(x, y)) {
          ++changed;
          EXPECT_TRUE(reported.contains(QPoint(x, y))) << "draw " << i << " at " << x << "," << y;
        }
    EXPECT_GT(changed, 0) << i;
  }
}

TEST(Canvas, RectangleCoversHalfOpenBoxInAnyCornerOrder) {
  for (auto [x1, y1, x2, y2] : {std::array{2, 3, 7, 9}, std::array{7, 9, 2, 3},
                                std::array{2, 9, 7, 3}}) {
    Canvas cv(12, 12, clWhite);
    cv.pen.color = clBlack;
    cv.brush.color = clGray;
    cv.rectangle(x1, y1, x2, y2);
    EXPECT_EQ(runOf(cv, 3, true, clBlack), range(2, 6));      // top edge
    EXPECT_EQ(runOf(cv, 8, true, clBlack), range(2, 6));      // bottom edge: row y2-1
    EXPECT_EQ(runOf(cv, 5, true, clGray), range(3, 5));       // fill inside
    EXPECT_EQ(cv.pixel(7, 5), clWhite);                       // column x2 untouched
    EXPECT_EQ(cv.pixel(4, 9), clWhite);                       // row y2 untouched
  }
}

TEST(Canvas, ClearBrushOnlyOutlinesAndDrawingIsClipped) {
  Canvas cv(10, 10, clWhite);
  cv.pen.color = clBlack;
  cv.brush.style = BrushStyle::Clear;
  cv.brush.color = clRed;
  cv.rectangle(-5, -5, 100, 100);  // reaches past every side: nothing shows but no crash
  EXPECT_EQ(cv.pixel(5, 5), clWhite);
  cv.rectangle(0, 0, 10, 10);
  EXPECT_EQ(cv.pixel(0, 5), clBlack);
  EXPECT_EQ(cv.pixel(9, 9), clBlack);
  EXPECT_EQ(cv.pixel(5, 5), clWhite);
  cv.moveTo(-50, 5);
  cv.lineTo(50, 5);
  EXPECT_EQ(runOf(cv, 5, true, clBlack).size(), 10u);
}

TEST(Canvas, SmallEllipseIsAllOutline) {
  Canvas cv(10, 10, clWhite);
  cv.pen.color = clNavy;
  cv.brush.color = clYellow;
  cv.ellipse(4, 4, 2, 2);  // 2 x 2 box: columns 2..3, rows 2..3
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x)
      EXPECT_EQ(cv.pixel(x, y), (x >= 2 && x <= 3 && y >= 2 && y <= 3) ? clNavy : clWhite)
          << x << "," << y;
  Canvas big(30, 30, clWhite);
  big.pen.color = clBlack;
  big.brush.color = clYellow;
  big.ellipse(0, 0, 20, 20);
  EXPECT_EQ(big.pixel(10, 10), clYellow);
  EXPECT_EQ(big.pixel(0, 0), clWhite);   // corner of the box is outside the ellipse
  EXPECT_EQ(big.pixel(0, 10), clBlack);  // leftmost column on the middle row
  EXPECT_EQ(big.pixel(20, 10), clWhite);
}

TEST(Canvas, TextHasOpaqueBoxInBrushColourWhenSolid) {
  Canvas cv(200, 40, clWhite);
  cv.font.name = "Times New Roman";
  cv.font.pixelHeight = 16;
  cv.font.color = clYellow;
  cv.brush.color = clNavy;
  const QSize extent = textExtent(cv, QStringLiteral("       "));
  ASSERT_GT(extent.width(), 5);
  textOut(cv, 10, 5, QStringLiteral("       "));
  EXPECT_EQ(cv.pixel(10, 5), clNavy);
  EXPECT_EQ(cv.pixel(10 + extent.width() - 1, 5 + extent.height() - 1), clNavy);
  EXPECT_EQ(cv.pixel(10 + extent.width(), 5), clWhite);
  cv.brush.style = BrushStyle::Clear;
  textOut(cv, 100, 5, QStringLiteral("    "));
  EXPECT_EQ(cv.pixel(101, 6), clWhite);
}

TEST(Canvas, PointSizesAreAtNinetySixDotsPerInch) {
  Font f;
  f.setPointSize(12);
  EXPECT_EQ(f.pixelHeight, 16);
  f.setPointSize(24);
  EXPECT_EQ(f.pixelHeight, 32);
  f.setPointSize(10);
  EXPECT_EQ(f.pixelHeight, 13);
}

// A paint box that shrinks and grows again shows all that was drawn on it,
// whether its window resizes it or its owner sizes it.
TEST(PaintBox, ShrinkingAndGrowingBackLosesNothing) {
  PaintBox box(nullptr, clNavy);
  box.setBoxSize(400, 300);
  box.show();  // a hidden widget hears of a resize only when shown
  box.canvas().brush.color = clYellow;
  box.canvas().rectangle(350, 250, 360, 260);
  for (auto shrink : {+[](PaintBox& b) { b.setBoxSize(100, 80); },
                      +[](PaintBox& b) { b.resize(100, 80); }}) {
    shrink(box);
    EXPECT_EQ(box.size(), QSize(100, 80));
    box.setBoxSize(400, 300);
    EXPECT_EQ(box.canvas().pixel(355, 255), clYellow);
    EXPECT_EQ(box.canvas().pixel(370, 270), clNavy);
  }
  // Growing past what was drawn shows the background beyond it.
  box.resize(500, 400);
  EXPECT_EQ(box.canvas().pixel(355, 255), clYellow);
  EXPECT_EQ(box.canvas().pixel(450, 350), clNavy);
}
