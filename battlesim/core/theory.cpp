/*
 * Computes what the square law predicts for a battle and what many silently fought battles
 * average, and draws both on the strength chart together with axis figures, summary text and a
 * legend. squareLaw reads the law's closed-form solution at whole rounds and ends on
 * squareLawSurvivors' figures. forecastBattles splits the battles into ForecastShares ranges, and
 * fightShare fights each range with a RoundRecorder capturing every round. The integer sums of the
 * ranges are then added and turned into means. Each drawing function saves and restores the canvas
 * state through KeepDrawingState, so pen, brush and font changes stay local.
 */
#include "battlesim/core/theory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "battlesim/core/battle.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/number_text.h"
#include "toolkit/core/random.h"
#include "toolkit/core/translate.h"

using namespace toolkit;

namespace battlesim {

namespace {

// Records the strengths after every round; ends a battle that reaches the
// round limit by throwing.
class RoundRecorder : public BattleHooks {
 public:
  // Thrown out of fight() to cut a battle short; fightShare catches it and counts that battle as
  // undecided.
  struct LimitReached {};
  explicit RoundRecorder(int roundLimit) : roundLimit_(roundLimit) {}
  void roundEnded(int round, const PerSide<int>& live) override {
    strengths.push_back(live);
    // The strengths of the limit round are recorded before the throw, so with a limit of 1000 the
    // vector ends with exactly 1000 entries.
    if (round >= roundLimit_) throw LimitReached{};
  }
  // Entry k holds the strengths after round k+1; fightShare clears it before each battle.
  std::vector<PerSide<int>> strengths;

 private:
  int roundLimit_;
};

void drawCurve(Canvas& canvas, const std::vector<PerSide<double>>& strengths,
               const PerSide<TColor>& colours, PenStyle style) {
  KeepDrawingState keep(canvas);
  // strengths[0] is always read, so strengths must not be empty. With 8 entries (rounds 0..7) and
  // a larger ChartRounds, last is 7.
  const int last = std::min<int>(ChartRounds, static_cast<int>(strengths.size()) - 1);
  canvas.pen.style = style;
  for (int side = Left; side <= Right; ++side) {
    canvas.pen.color = colours[side];
    const Point start = chartPoint(0, strengths[0][side]);
    canvas.moveTo(start.x, start.y);
    for (int round = 1; round <= last; ++round) {
      const Point p = chartPoint(round, strengths[static_cast<std::size_t>(round)][side]);
      canvas.lineTo(p.x, p.y);
    }
  }
  canvas.pen.style = PenStyle::Solid;
}

std::string oneDecimal(double v) { return fixedText(v, 1); }

}  // namespace

// Each side's power is its hit probability times its strength squared, and the winner keeps the
// square root of the power difference over its own probability. Example: left 100 and right 80,
// both at 0.1, give powers 1000 and 640, so left keeps sqrt(360/0.1) = 60. A strictly larger power
// needs a nonzero probability, so the division never divides by zero.
std::optional<PerSide<double>> squareLawSurvivors(const RunParameters& parameters) {
  const double left = parameters.initialStrength[Left], right = parameters.initialStrength[Right];
  const double pLeft = parameters.hitProbability[Left], pRight = parameters.hitProbability[Right];
  const double leftPower = pLeft * left * left, rightPower = pRight * right * right;
  if (leftPower > rightPower) return PerSide<double>{{std::sqrt((leftPower - rightPower) / pLeft), 0}};
  if (rightPower > leftPower) return PerSide<double>{{0, std::sqrt((rightPower - leftPower) / pRight)}};
  return std::nullopt;
}

std::vector<PerSide<double>> squareLaw(const RunParameters& parameters, int roundLimit) {
  const double left = parameters.initialStrength[Left], right = parameters.initialStrength[Right];
  // Each side's losses per round for every soldier of the other side.
  const double leftRate = parameters.hitProbability[Right];
  const double rightRate = parameters.hitProbability[Left];
  const auto end = squareLawSurvivors(parameters);

  // The strengths at time t (in rounds), before the losing side is gone.
  std::function<PerSide<double>(double)> at;
  double endTime = std::numeric_limits<double>::infinity();
  if (leftRate > 0 && rightRate > 0) {
    // The law's equations dL/dt = -leftRate·R and dR/dt = -rightRate·L are solved by cosh and sinh
    // of omega·t. leftPerRight converts right soldiers into left losses.
    const double omega = std::sqrt(leftRate * rightRate);
    const double leftPerRight = std::sqrt(leftRate / rightRate);
    if (!end) {
      // Even powers: both sides dwindle alike and neither is ever gone.
      at = [=](double t) {
        const double share = std::exp(-omega * t);
        return PerSide<double>{{left * share, right * share}};
      };
    } else {
      at = [=](double t) {
        const double c = std::cosh(omega * t), s = std::sinh(omega * t);
        return PerSide<double>{
            {left * c - leftPerRight * right * s, right * c - left / leftPerRight * s}};
      };
      // The loser is gone when tanh(omega t) reaches its strength over the
      // winner's, each in units of what it takes from the other.
      endTime = (*end)[Left] > 0 ? std::atanh(leftPerRight * right / left) / omega
                                 : std::atanh(left / (leftPerRight * right)) / omega;
    }
  } else {
    // One side cannot hit: the other loses at a steady rate.
    at = [=](double t) {
      // At most one of the two rates is nonzero here. If both are zero, the curve stays flat,
      // endTime stays infinite and roundLimit rounds are written.
      return PerSide<double>{{left - leftRate * right * t, right - rightRate * left * t}};
    };
    // Left reaches zero after L0/(leftRate·R0) rounds, since right never loses a soldier here.
    if (leftRate > 0) endTime = left / (leftRate * right);
    if (rightRate > 0) endTime = right / (rightRate * left);
  }

  std::vector<PerSide<double>> out{PerSide<double>{{left, right}}};
  // The vector holds at most roundLimit + 1 entries: round 0 and then one per round.
  for (int round = 1; round <= roundLimit; ++round) {
    // endTime is finite only where end holds a value. Example: 100 against 80 at 0.1 gives omega
    // 0.1 and tanh(0.1t) = 0.8, so endTime is about 10.99. Rounds 1..10 read the curve, and round
    // 11 becomes (60, 0).
    if (round >= endTime) {
      // The loser is gone within this round: the law's own end, the
      // survivors that the summary quotes.
      out.push_back(*end);
      break;
    }
    const PerSide<double> s = at(round);
    // Any negative reading is clamped to 0.
    out.push_back(PerSide<double>{{std::max(0.0, s[Left]), std::max(0.0, s[Right])}});
  }
  return out;
}

namespace {

// What a share of the forecast's battles adds up to: integer sums, so that
// shares add up to the same figures in any order.
struct ForecastSums {
  int battles = 0;
  int undecided = 0;
  PerSide<int> wins{};
  // Survivor totals are kept as long long so that large battle counts cannot overflow them.
  PerSide<long long> survivors{};
  std::vector<PerSide<long long>> strengths;  // rounds 0..chartRounds
};

// Battles first..last-1 of the forecast, each from its own run seed.
ForecastSums fightShare(const RunParameters& parameters, std::uint64_t seed, int first, int last,
                        int roundLimit, int chartRounds, const std::function<bool()>& stopped) {
  // Battle b is fought from runSeed(seed, b + 1) alone, so its outcome does not depend on which
  // share fights it or in what order.
  ForecastSums sums;
  // The vector has one slot per chart round 0..chartRounds, every slot starting at zero.
  sums.strengths.assign(static_cast<std::size_t>(chartRounds) + 1, PerSide<long long>{});
  UniformSource source(seed);
  RoundRecorder recorder(roundLimit);
  for (int b = first; b < last; ++b) {
    // The stop request is checked before each battle and ends the whole share with
    // ForecastStopped.
    if (stopped && stopped()) throw ForecastStopped{};
    // The recorder is reused, so the previous battle's rounds are dropped first.
    recorder.strengths.clear();
    Battle<UniformSource> battle(source, parameters, recorder);
    bool ended = true;
    source.seedNextRun(runSeed(seed, static_cast<std::uint64_t>(b) + 1));
    try {
      battle.prepareBattle();
      battle.fight();
    } catch (const RoundRecorder::LimitReached&) {
      ended = false;
    }
    ++sums.battles;
    PerSide<int> strength = parameters.initialStrength;
    // A battle that ended early keeps adding its last recorded strengths. If it ended after round
    // 7, rounds 8..chartRounds each add the round-7 figures.
    for (int round = 0; round <= chartRounds; ++round) {
      if (round > 0 && static_cast<std::size_t>(round) <= recorder.strengths.size())
        strength = recorder.strengths[static_cast<std::size_t>(round) - 1];
      for (int side = Left; side <= Right; ++side)
        sums.strengths[static_cast<std::size_t>(round)][side] += strength[side];
    }
    // With no round recorded, the initial strengths count as final.
    const PerSide<int> final = recorder.strengths.empty() ? parameters.initialStrength
                                                           : recorder.strengths.back();
    for (int side = Left; side <= Right; ++side) sums.survivors[side] += final[side];
    // A decided battle counts as Left's win only when Left still has soldiers; otherwise it counts
    // as Right's.
    if (!ended) ++sums.undecided;
    else ++sums.wins[final[Left] > 0 ? Left : Right];
  }
  return sums;
}

}  // namespace

// The shares run in order on the calling thread, and an exception from one share skips the rest
// and propagates.
void runSharesInTurn(const std::vector<Share>& shares) {
  for (const Share& share : shares) share();
}

Forecast forecastBattles(const RunParameters& parameters, std::uint64_t seed, int battles,
                         int roundLimit, int chartRounds, const ShareRunner& runShares,
                         const std::function<bool()>& stopped) {
  // One slot per share, so shares running side by side never write the same element.
  std::vector<ForecastSums> parts(ForecastShares);
  std::vector<Share> shares;
  for (int i = 0; i < ForecastShares; ++i)
    shares.push_back([&, i] {
      // Integer division makes the ranges abut with no gaps. For 1000 battles the ranges are
      // 0..500 and 500..1000; for 7 they are 0..3 and 3..7. The share captures locals by
      // reference, which holds only because runShares returns after every share has ended.
      parts[static_cast<std::size_t>(i)] =
          fightShare(parameters, seed, battles * i / ForecastShares,
                     battles * (i + 1) / ForecastShares, roundLimit, chartRounds, stopped);
    });
  runShares(shares);
  // Integer sums give the same totals whatever order the parts are added in.
  ForecastSums sums = parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const ForecastSums& part = parts[i];
    sums.battles += part.battles;
    sums.undecided += part.undecided;
    for (int side = Left; side <= Right; ++side) {
      sums.wins[side] += part.wins[side];
      sums.survivors[side] += part.survivors[side];
      for (std::size_t r = 0; r < sums.strengths.size(); ++r)
        sums.strengths[r][side] += part.strengths[r][side];
    }
  }

  Forecast f;
  f.roundLimit = roundLimit;
  f.battles = sums.battles;
  f.undecided = sums.undecided;
  // The vector is sized even when no battle was fought, so drawCurve always finds a round 0.
  f.meanStrength.assign(sums.strengths.size(), PerSide<double>{});
  if (f.battles == 0) return f;
  for (int side = Left; side <= Right; ++side) {
    for (std::size_t r = 0; r < sums.strengths.size(); ++r)
      f.meanStrength[r][side] = double(sums.strengths[r][side]) / f.battles;
    f.meanSurvivors[side] = double(sums.survivors[side]) / f.battles;
  }
  const int decided = f.battles - f.undecided;
  for (int side = Left; side <= Right; ++side)
    f.winShare[side] = decided > 0 ? double(sums.wins[side]) / decided : 0.0;
  return f;
}

void drawSquareLaw(Canvas& canvas, const std::vector<PerSide<double>>& strengths) {
  drawCurve(canvas, strengths, PerSide<TColor>{{clNavy, clMaroon}}, PenStyle::Dot);
}

void drawMeanStrengths(Canvas& canvas, const std::vector<PerSide<double>>& strengths) {
  drawCurve(canvas, strengths, PerSide<TColor>{{clBlue, clRed}}, PenStyle::Solid);
}

void drawForecastText(Canvas& canvas, const Forecast& f) {
  KeepDrawingState keep(canvas);
  canvas.font.name = "Times New Roman";
  canvas.font.bold = true;
  canvas.font.setPointSize(10);
  canvas.font.color = clWhite;
  canvas.brush = {clNavy, BrushStyle::Solid};
  // Each line first gets 60 navy-backed spaces, which cover whatever text was there before.
  const std::string blank(60, ' ');
  const int x = 600, y = 330;
  const std::string lines[] = {
      formatText(translate("battlesim", "%1 battles with these settings:"),
                 {std::to_string(f.battles)}),
      formatText(translate("battlesim", "mean survivors  Left %1   Right %2"),
                 {oneDecimal(f.meanSurvivors[Left]), oneDecimal(f.meanSurvivors[Right])}),
      formatText(translate("battlesim", "won  Left %1 %   Right %2 %"),
                 {oneDecimal(100 * f.winShare[Left]), oneDecimal(100 * f.winShare[Right])}),
      f.undecided > 0 ? formatText(translate("battlesim", "%1 undecided after %2 rounds"),
                                   {std::to_string(f.undecided), std::to_string(f.roundLimit)})
                      : std::string()};
  // Four rows 18 px apart start at (600, 330). The fourth row is empty when no battle is
  // undecided, so only the blank is drawn there, clearing an older line.
  for (int i = 0; i < 4; ++i) {
    canvas.textOut(x, y + 18 * i, blank);
    canvas.textOut(x, y + 18 * i, lines[i]);
  }
}

namespace {

// The panel's axis captions as the panel writes them: where, and in what font.
struct Caption {
  std::string text;
  Point at;
};
Caption roundCaption() {
  const Frame c = ChartFrame;
  return {"Round", Point{(c.right - c.left) / 2 + 40, c.bottom + 2}};
}
Caption strengthCaption() {
  const Frame c = ChartFrame;
  return {"N left", Point{c.left - 10, c.top - 20}};
}
void setCaptionFont(Canvas& canvas) {
  canvas.font.name = "Times New Roman";
  canvas.font.color = clBlack;
  canvas.font.bold = true;
  canvas.font.setPointSize(12);
}

// Moves a caption of the panel: its box becomes panel white again, and it is
// written anew with its left edge at x.
void moveCaption(Canvas& canvas, const Caption& caption, int x) {
  setCaptionFont(canvas);
  // The caption font is set before measuring, so the cleared box matches the caption as it was
  // written.
  const Size size = canvas.textExtent(caption.text);
  canvas.pen.color = clWhite;
  canvas.brush = {clWhite, BrushStyle::Solid};
  canvas.rectangle(caption.at.x, caption.at.y, caption.at.x + size.width,
                   caption.at.y + size.height);
  // Only x changes; the caption keeps its row.
  canvas.textOut(x, caption.at.y, caption.text);
}

}  // namespace

void drawChartScales(Canvas& canvas) {
  KeepDrawingState keep(canvas);
  const Frame c = ChartFrame;
  // The panel widened to the field's left edge, room for "100" beside the axis.
  canvas.pen.color = clWhite;
  canvas.brush = {clWhite, BrushStyle::Solid};
  // Clears a strip from ScalesPanelLeft to 18 px short of the frame's left edge, reaching 24 px
  // above and below the frame.
  canvas.rectangle(ScalesPanelLeft, c.top - 24, c.left - 18, c.bottom + 24);
  canvas.font.name = "Arial";
  canvas.font.bold = false;
  canvas.font.color = clBlack;
  canvas.font.pixelHeight = ScaleTextHeight;
  // Half of this height is subtracted to centre each soldier figure on its tick.
  const int lineHeight = canvas.textExtent("0").height;
  // Every fifth round under its tick.
  struct Label {
    std::string text;
    Point at;
  };
  std::vector<Label> labels;
  for (int round : {5, 10, 15, 20}) {
    const std::string text = std::to_string(round);
    labels.push_back({text, Point{chartPoint(round, 0).x - canvas.textExtent(text).width / 2,
                                  c.bottom + 3}});
  }
  // Soldiers beside their ticks, right-aligned short of them.
  for (int n : {0, 50, 100}) {
    const std::string text = std::to_string(n);
    // Each figure's right edge sits 4 px left of the axis.
    labels.push_back({text, Point{c.left - 4 - canvas.textExtent(text).width,
                                  chartPoint(0, n).y - lineHeight / 2}});
  }
  // The captions make way first: "Round" between the numbers 10 and 15,
  // "N left" right of the number 100.
  const int tenRight = labels[1].at.x + canvas.textExtent(labels[1].text).width;
  const int fifteenLeft = labels[2].at.x;
  {
    // This inner state keeps the caption font from leaking into the Arial figures drawn
    // afterwards.
    KeepDrawingState captions(canvas);
    setCaptionFont(canvas);
    const int roundWidth = canvas.textExtent(roundCaption().text).width;
    // Centres "Round" in the gap between the figures. With tenRight 300, fifteenLeft 380 and width
    // 40, x = 320 and the caption spans 320..360.
    moveCaption(canvas, roundCaption(), (tenRight + fifteenLeft - roundWidth) / 2);
    moveCaption(canvas, strengthCaption(), c.left + 8);
  }
  canvas.brush = {clWhite, BrushStyle::Solid};
  for (const Label& label : labels) canvas.textOut(label.at.x, label.at.y, label.text);
}

void drawTheoryLegend(Canvas& canvas, const TheoryLegendTexts& texts) {
  KeepDrawingState keep(canvas);
  const Rect box = TheoryLegendBox;
  canvas.pen.color = clBlack;
  canvas.brush = {clWhite, BrushStyle::Solid};
  canvas.rectangle(box.left, box.top, box.left + box.width, box.top + box.height);
  canvas.font.name = "Times New Roman";
  canvas.font.bold = true;
  canvas.font.setPointSize(10);
  const int sampleLeft = box.left + 8, sampleWidth = 40, sampleGap = 8;
  const PerSide<int> sampleX{{sampleLeft, sampleLeft + sampleWidth + sampleGap}};
  // With box.left at 600, the samples start at 608 and 656, and the row texts at 706.
  const int textX = sampleX[Right] + sampleWidth + 10;
  // Which colour is which side, over the samples.
  const PerSide<std::string> sides{{texts.left, texts.right}};
  const PerSide<TColor> sideColour{{clNavy, clMaroon}};
  for (int side = Left; side <= Right; ++side) {
    canvas.font.color = sideColour[side];
    // The side names go above the samples, in the side's colour.
    canvas.textOut(sampleX[side], box.top + 4, sides[side]);
  }
  struct Row {
    std::string text;
    PerSide<TColor> colours;
    PenStyle style;
  };
  const Row rows[] = {{texts.battle, {{clNavy, clMaroon}}, PenStyle::Solid},
                      {texts.mean, {{clBlue, clRed}}, PenStyle::Solid},
                      {texts.law, {{clNavy, clMaroon}}, PenStyle::Dot}};
  canvas.font.color = clBlack;
  for (int i = 0; i < 3; ++i) {
    // Rows start 24 px below the box top, TheoryLegendRowStep apart.
    const int y = box.top + 24 + TheoryLegendRowStep * i;
    // Each sample line runs through the middle of its row's text height.
    const int lineY = y + canvas.textExtent(rows[i].text).height / 2;
    canvas.pen.style = rows[i].style;
    for (int side = Left; side <= Right; ++side) {
      canvas.pen.color = rows[i].colours[side];
      canvas.moveTo(sampleX[side], lineY);
      canvas.lineTo(sampleX[side] + sampleWidth, lineY);
    }
    canvas.pen.style = PenStyle::Solid;
    canvas.textOut(textX, y, rows[i].text);
  }
}

TheoryLegendTexts theoryLegendTexts(int battles) {
  return {translate("battlesim", "Left"), translate("battlesim", "Right"),
          translate("battlesim", "this battle"),
          formatText(translate("battlesim", "mean of %1 battles"), {std::to_string(battles)}),
          translate("battlesim", "square law")};
}

void drawForecast(Canvas& canvas, const Forecast& forecast) {
  // The mean curves go first, then the figures, then the legend, each with its own saved state.
  drawMeanStrengths(canvas, forecast.meanStrength);
  drawForecastText(canvas, forecast);
  drawTheoryLegend(canvas, theoryLegendTexts(forecast.battles));
}

}  // namespace battlesim
