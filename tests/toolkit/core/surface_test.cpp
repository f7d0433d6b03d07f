// The pixel surface on its own, with no window library: what the desktop's
// canvas tests show through Qt must hold here too, on every platform.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/core/surface.h"

using namespace toolkit;

TEST(Surface, StrokesFollowTheCanvasPixelRules) {
  Surface s(20, 20, clWhite);
  s.pen.color = clRed;
  s.moveTo(2, 5);
  s.lineTo(8, 5);  // the target pixel is left out
  for (int x = 0; x < 20; ++x) EXPECT_EQ(s.pixel(x, 5), x >= 2 && x <= 7 ? clRed : clWhite) << x;
  EXPECT_EQ(s.penPos(), (Point{8, 5}));
  // Corners in any order cover columns x1..x2-1 and rows y1..y2-1.
  s.pen.color = clNavy;
  s.brush.color = clYellow;
  s.rectangle(15, 16, 10, 10);
  EXPECT_EQ(s.pixel(10, 10), clNavy);
  EXPECT_EQ(s.pixel(14, 15), clNavy);
  EXPECT_EQ(s.pixel(12, 12), clYellow);
  EXPECT_EQ(s.pixel(15, 12), clWhite);
  EXPECT_EQ(s.pixel(12, 16), clWhite);
  // Outside the surface nothing is drawn and nothing is read.
  s.moveTo(-5, -5);
  s.lineTo(30, 30);
  EXPECT_EQ(s.pixel(-1, 0), 0u);
  EXPECT_EQ(s.pixel(19, 19), clNavy);
}

TEST(Surface, ChangesAreReportedClippedToTheSurface) {
  Surface s(20, 20, clWhite);
  std::vector<Rect> reported;
  s.onChange = [&](const Rect& r) { reported.push_back(r); };
  s.moveTo(10, 10);
  s.lineTo(2, 3);
  s.ellipse(15, 15, 25, 30);
  s.fill(Rect{-5, -5, 10, 8}, clRed);
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_EQ(reported[0], (Rect{2, 3, 9, 8}));
  EXPECT_EQ(reported[1], (Rect{15, 15, 5, 5}));
  EXPECT_EQ(reported[2], (Rect{0, 0, 5, 3}));
  EXPECT_EQ(s.pixel(4, 2), clRed);
  EXPECT_EQ(s.pixel(5, 2), clWhite);
}

TEST(Surface, ASharedPictureKeepsWhatItShowedAndACopyIsDetached) {
  Surface s(10, 10, clWhite);
  const auto before = s.share();
  s.fill(Rect{0, 0, 10, 10}, clBlue);
  EXPECT_EQ((*before)[0], pixelOf(clWhite));
  EXPECT_EQ(s.pixels()[0], pixelOf(clBlue));

  int calls = 0;
  s.onChange = [&](const Rect&) { ++calls; };
  Surface copy = s;
  copy.fill(Rect{0, 0, 1, 1}, clRed);
  EXPECT_EQ(calls, 0);  // the copy tells the original's owner nothing
  EXPECT_EQ(s.pixel(0, 0), clBlue);
  EXPECT_EQ(copy.pixel(0, 0), clRed);
}

TEST(Surface, ResizingKeepsWhatFitsAndShowsTheBackgroundElsewhere) {
  Surface s(4, 4, clGray);
  s.fill(Rect{0, 0, 4, 4}, clGreen);
  s.setSize(2, 6);
  EXPECT_EQ(s.width(), 2);
  EXPECT_EQ(s.pixel(1, 3), clGreen);
  EXPECT_EQ(s.pixel(1, 4), clGray);
  s.setSize(6, 6);
  EXPECT_EQ(s.pixel(1, 3), clGreen);
  EXPECT_EQ(s.pixel(3, 3), clGray);  // cut off before, not kept
}

TEST(Surface, SystemColoursFollowThePlatformPalette) {
  Surface plain(2, 2, clWindow);
  EXPECT_EQ(plain.pixel(0, 0), resolve(clWindow));
  setSystemColors([](TColor c) { return c == clWindow ? clFuchsia : clBlack; });
  Surface themed(2, 2, clWindow);
  themed.pen.color = clWindowText;
  themed.moveTo(0, 1);
  themed.lineTo(2, 1);
  EXPECT_EQ(themed.pixel(0, 0), clFuchsia);
  EXPECT_EQ(themed.pixel(0, 1), clBlack);
  setSystemColors(nullptr);
  EXPECT_EQ(resolve(clWindow), clWhite);  // the built-in palette again
  EXPECT_EQ(resolve(0x123456u), 0x123456u);  // a plain colour is itself
}
