#pragma once
// Shared helpers of the battle tests: a board on a canvas of its own whose
// pauses are recorded instead of taken, and a record of everything a battle
// shows through its hooks.
#include <QPoint>
#include <QSize>
#include <chrono>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "battlesim/core/battle.h"
#include "battlesim/core/battlefield.h"
#include "battlesim/core/parameters.h"
#include "toolkit/core/canvas.h"
#include "toolkit/desktop/qt_canvas.h"

// Texts in failure messages as text, not as arrays of characters.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace battlesim::testing {

// Run parameters of the given strengths and hit probabilities.
inline RunParameters params(int left, int right, double pLeft, double pRight) {
  RunParameters p;
  p.initialStrength = {{left, right}};
  p.hitProbability = {{pLeft, pRight}};
  return p;
}

// The board on a 1000 x 760 canvas, as large as the window it stands for.
struct Board {
  static constexpr int Width = 1000, Height = 760;
  toolkit::Canvas canvas{Width, Height, toolkit::clWindow};
  RunParameters parameters;
  // Each pause asked for, with the canvas as it was shown during it.
  std::vector<std::pair<std::chrono::milliseconds, QImage>> pauses;
  Battlefield field{canvas, parameters, [] { return toolkit::Size{Width, Height}; },
                    [this](std::chrono::milliseconds d) {
                      pauses.emplace_back(d, toolkit::imageOf(canvas));
                    }};
};

// A text as textOut draws it in the board's font ("Times New Roman", bold)
// at the given size, with an opaque box.
inline QImage textImage(const QString& text, int points, toolkit::TColor color, toolkit::TColor box) {
  toolkit::Canvas c(1, 1);
  c.font.name = "Times New Roman";
  c.font.bold = true;
  c.font.setPointSize(points);
  c.font.color = color;
  const QSize size = toolkit::textExtent(c, text);
  toolkit::Canvas out(size.width(), size.height());
  out.font = c.font;
  out.brush.color = box;
  toolkit::textOut(out, 0, 0, text);
  return toolkit::imageOf(out);
}

// Whether the image shows that text, so drawn, with its top left at `at`.
inline bool showsText(const QImage& image, QPoint at, const QString& text, int points,
                      toolkit::TColor color, toolkit::TColor box = toolkit::clNavy) {
  const QImage expected = textImage(text, points, color, box);
  return image.copy(QRect(at, expected.size())) == expected;
}

struct Shot {
  int round, side, slot;
  bool operator==(const Shot&) const = default;
};
struct Segment {
  int side;
  BoardPoint from, to;
  bool operator==(const Segment&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Shot& s) {
  return os << "{round " << s.round << ", side " << s.side << ", slot " << s.slot << "}";
}
inline std::ostream& operator<<(std::ostream& os, const Segment& s) {
  return os << "{side " << s.side << ", (" << s.from.x << "," << s.from.y << ")-(" << s.to.x
            << "," << s.to.y << ")}";
}

// Records what a battle shows; draws it on a board too when given one.
class Recorder : public BattleHooks {
 public:
  explicit Recorder(Battlefield* field = nullptr) : field_(field) {}

  int boards = 0, beeps = 0, questions = 0;
  bool answer = true;
  std::vector<Shot> shots, hits;  // a hit's side and slot are the victim's
  // Shots ('s') and hits ('h') in the order they happened.
  std::vector<std::pair<char, Shot>> events;
  std::vector<Segment> segments;
  std::vector<PerSide<int>> strengthsAfterRound;
  PerSide<int> finalStrength{{-1, -1}};
  int finalRound = -1;

  int round() const { return int(strengthsAfterRound.size()) + 1; }

  void drawBoard() override {
    ++boards;
    if (field_) field_->drawBoard();
  }
  void beep() override { ++beeps; }
  bool confirmStart() override {
    ++questions;
    return answer;
  }
  void drawShot(int side, int slot) override {
    shots.push_back({round(), side, slot});
    events.push_back({'s', shots.back()});
    if (field_) field_->drawShot(side, slot);
  }
  void drawHit(int side, int slot) override {
    hits.push_back({round(), side, slot});
    events.push_back({'h', hits.back()});
    if (field_) field_->drawHit(side, slot);
  }
  void drawChartSegment(int side, BoardPoint from, BoardPoint to) override {
    segments.push_back({side, from, to});
    if (field_) field_->drawChartSegment(side, from, to);
  }
  void roundEnded(int, const PerSide<int>& live) override { strengthsAfterRound.push_back(live); }
  void showFinal(const PerSide<int>& live, int round) override {
    finalStrength = live;
    finalRound = round;
    if (field_) field_->drawFinalTexts(live, round);
  }

 private:
  Battlefield* field_;
};

}  // namespace battlesim::testing
