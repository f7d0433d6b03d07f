/*
 * Fights a battle in replayable steps. Hooks turns each battle hook call into Shown entries queued
 * in toShow_, and step() replays that queue up to the next Pause, asking the Fight for another
 * step whenever the queue runs dry. Start's question gates stepping, and finish, stop and
 * endBattle close the run. Around the battle, the session redraws the chart's extras, numbers its
 * forecast requests so that stale results are dropped, and builds the last run's CSV and the
 * links.
 */
#include "battlesim/core/session.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "battlesim/core/data_export.h"
#include "toolkit/core/error.h"
#include "toolkit/core/number_text.h"

using namespace toolkit;

namespace battlesim {

// The battle's hook calls: the fresh board and the beep at once; what a shot
// shows, with the pauses that hold it, kept for the steps to show in turn.
class Session::Hooks final : public BattleHooks {
 public:
  explicit Hooks(Session& session) : session_(session) {}

  void drawBoard() override { session_.drawBoard(); }
  void beep() override { session_.view_.beep(); }
  // With slow-down the queue gets Shot, Pause 20 ms, Wipe, so the flash is held and wiped at the
  // start of the next step; without it, Shot, Wipe, Pause 0 ms.
  void drawShot(int side, int slot) override {
    keep({Shown::Kind::Shot, side, slot});
    const auto hold = flashPause(parameters());
    if (hold) keep(pause(*hold));
    keep({Shown::Kind::Wipe});
    // A shot is a step even when it has no pause of its own, so that a
    // battle where hardly anyone falls still shows, stops and pauses.
    if (!hold) keep(pause(std::chrono::milliseconds(0)));
  }
  // Hit, Pause 50 ms, Wipe, and without slow-down one more 20 ms Pause; the burst stays up through
  // the 50 ms step.
  void drawHit(int side, int slot) override {
    keep({Shown::Kind::Hit, side, slot});
    keep(pause(BurstPause));
    keep({Shown::Kind::Wipe});
    if (const auto after = pauseAfterBurst(parameters())) keep(pause(*after));
  }
  void drawChartSegment(int side, BoardPoint from, BoardPoint to) override {
    Shown s{Shown::Kind::Segment, side};
    s.from = from;
    s.to = to;
    keep(s);
  }
  // Queued rather than recorded at once, so the round's strengths reach the run record only when
  // step() replays them.
  void roundEnded(int round, const PerSide<int>& liveStrength) override {
    Shown s{Shown::Kind::RoundEnded};
    s.strength = liveStrength;
    s.round = round;
    keep(s);
  }
  void showFinal(const PerSide<int>& liveStrength, int finalRound) override {
    Shown s{Shown::Kind::Final};
    s.strength = liveStrength;
    s.round = finalRound;
    keep(s);
  }

 private:
  // The settings the run was begun with, not parameters_, which the Change sequence may alter
  // meanwhile.
  const RunParameters& parameters() const { return session_.runs_.settings().parameters; }
  static Shown pause(std::chrono::milliseconds d) {
    Shown s{Shown::Kind::Pause};
    s.pause = d;
    return s;
  }
  void keep(const Shown& shown) { session_.toShow_.push_back(shown); }

  Session& session_;
};

Session::Session(SessionView& view)
    : view_(view),
      field_(view.boardCanvas(), parameters_, [&view] { return view.outerSize(); }),
      hooks_(std::make_unique<Hooks>(*this)) {
  toShow_.reserve(16);
}

Session::~Session() = default;

// ---- view options

void Session::setTheory(bool on) {
  theory_ = on;
  redrawChart();
}

void Session::setScales(bool on) {
  scales_ = on;
  redrawChart();
}

void Session::redrawChart() {
  // Nothing to redraw before the first board; during a battle the chart changes only through its
  // queued segments.
  if (!boardDrawn_ || battle_) return;
  Canvas& canvas = field_.canvas();
  const KeepDrawingState keep(canvas);
  // The free area's forecast text and legend go with the theory, the panel's
  // widening with the scales.
  canvas.brush = {clNavy, BrushStyle::Solid};
  canvas.pen.color = clNavy;
  canvas.rectangle(600, 325, 850, 400);
  const Rect legend = TheoryLegendBox;
  canvas.rectangle(legend.left, legend.top, legend.left + legend.width, legend.top + legend.height);
  canvas.rectangle(ScalesPanelLeft, ChartFrame.top - 25, ChartFrame.left - 20, ChartFrame.bottom + 25);
  field_.drawChartPanel();
  drawChartExtras(boardSeed_);
  // The last battle's lines, unless the board was drawn afresh since.
  drawShownBattleLines();
}

// ---- questions

void Session::answer(bool yes) {
  // Ignored unless Start's question is open; no declines the prepared run through stop(), yes
  // clears the question so that step() may go on.
  if (question_.kind != Question::Kind::Start) return;
  if (!yes) {
    stop();
    return;
  }
  question_ = {};
}

void Session::answer(const std::string& text) {
  if (!change_) return;
  // An answer that is no number ends the sequence with its message.
  question_ = {};
  ChangeSequence& sequence = *change_;
  // On a throw the sequence is dropped and the error passed on, with question_ already cleared, so
  // no input box is left waiting.
  try {
    sequence.answer(text);
  } catch (...) {
    change_.reset();
    throw;
  }
  if (sequence.done()) change_.reset();
  else question_ = {Question::Kind::Input, sequence.prompt(), sequence.defaultText()};
}

void Session::change(std::string_view systemPoint) {
  if (question_.kind == Question::Kind::Start) stop();
  // Emplacing restarts any sequence already under way at its first question.
  change_.emplace(parameters_, systemPoint);
  question_ = {Question::Kind::Input, change_->prompt(), change_->defaultText()};
}

// ---- battles

bool Session::start(RunStart start, std::uint64_t seed) {
  stop();
  if (change_) {
    change_.reset();
    question_ = {};
  }
  if (start == RunStart::Repeat) {
    if (!runs_.last()) return false;
    parameters_ = runs_.last()->settings.parameters;
  }
  // Values that no input takes are the caller's mistake, not the user's.
  for (int side = Left; side <= Right; ++side) {
    const int n = parameters_.initialStrength[side];
    const double p = parameters_.hitProbability[side];
    if (n < 1 || n > 100 || !(p >= 0 && p <= 1))
      throw std::out_of_range("a side with other than 1 to 100 soldiers, or hitting with other than 0 to 1");
  }
  // Checked here too, since parameters_ can also be set directly or by applyLink.
  if (parameters_.neitherSideCanHit()) throw Error(neitherSideCanHitMessage());
  if (!runs_.begin(RunSettings{parameters_}, start, seed)) return false;
  // The burst stream is keyed to the run's seed, so repeating a seed shows the same bursts.
  field_.startBursts(runs_.source().currentSeed());
  toShow_.clear();
  shownUpTo_ = 0;
  battleOver_ = false;
  battle_ = std::make_unique<Fight>(runs_.source(), runs_.settings().parameters, *hooks_);
  battle_->begin();
  // The battle is built and begun, but no step is taken until Start is answered yes.
  question_ = {Question::Kind::Start, "Start this Run?", {}};
  return true;
}

bool Session::step() {
  if (!battle_ || question_.kind == Question::Kind::Start) return false;
  for (;;) {
    // With the queue used up, the battle advances one step to refill it; once Fight::step() has
    // returned false, the entries of that last step are still replayed, and only the next empty
    // queue returns false.
    if (shownUpTo_ == toShow_.size()) {
      toShow_.clear();
      shownUpTo_ = 0;
      if (battleOver_) return false;
      battleOver_ = !battle_->step();
      continue;
    }
    const Shown& next = toShow_[shownUpTo_++];
    // A Pause ends the step and leaves the entries after it for the next call, so a hit's Wipe
    // opens the following step.
    if (next.kind == Shown::Kind::Pause) {
      stepPause_ = next.pause;
      return true;
    }
    show(next);
  }
}

void Session::finish() {
  if (!battle_) return;
  // Acts as stop() unless the battle is over, every queued entry has been shown and no question is
  // open.
  if (!battleOver_ || shownUpTo_ != toShow_.size() || question_.kind != Question::Kind::None) {
    stop();
    return;
  }
  // Whatever Fight::finish queues is shown at once, with its pauses skipped.
  battle_->finish();
  while (shownUpTo_ < toShow_.size()) show(toShow_[shownUpTo_++]);
  endBattle();
}

void Session::stop() {
  if (!battle_) return;
  if (question_.kind == Question::Kind::Start) {
    // Declined: a battle counts as a run once it is confirmed.
    question_ = {};
    battle_.reset();
    // Abandoned rather than ended, so a declined battle does not become the last run.
    runs_.abandon();
    return;
  }
  field_.wipe();
  endBattle();
}

void Session::endBattle() {
  toShow_.clear();
  shownUpTo_ = 0;
  battle_.reset();
  runs_.end();
  // A stopped battle also becomes the last run, with the rounds recorded so far.
  boardShowsLastRun_ = true;
}

void Session::show(const Shown& s) {
  switch (s.kind) {
    case Shown::Kind::Shot: field_.showShot(s.side, s.slot); break;
    case Shown::Kind::Hit: field_.showHit(s.side, s.slot); break;
    case Shown::Kind::Wipe: field_.wipe(); break;
    case Shown::Kind::Segment: field_.drawChartSegment(s.side, s.from, s.to); break;
    // Rounds are recorded only as they are replayed, so a stopped battle keeps just the rounds it
    // showed.
    case Shown::Kind::RoundEnded: runs_.record().strengthByRound.push_back(s.strength); break;
    case Shown::Kind::Final: field_.drawFinalTexts(s.strength, s.round); break;
    case Shown::Kind::Pause: break;
  }
}

void Session::drawBoard() {
  field_.drawBoard();
  boardDrawn_ = true;
  boardParameters_ = parameters_;
  boardSeed_ = runs_.source().currentSeed();
  // A fresh board shows no run until endBattle, so after a declined Start there is nothing to
  // save.
  boardShowsLastRun_ = false;
  // The board's drawing state is what the final texts are written in.
  const KeepDrawingState keep(field_.canvas());
  drawChartExtras(boardSeed_);
}

// ---- the chart's extras and the forecast

void Session::drawChartExtras(std::uint64_t seed) {
  Canvas& canvas = field_.canvas();
  stopForecast();
  if (scales_) drawChartScales(canvas);
  if (theory_) {
    drawSquareLaw(canvas, squareLaw(boardParameters_, ChartRounds));
    startForecast(boardParameters_, seed);
  }
}

void Session::startForecast(const RunParameters& parameters, std::uint64_t seed) {
  stopForecast();
  // The forecast drawn last is reused for equal strengths, probabilities and seed; slowDown is not
  // compared.
  if (lastForecast_ && lastForecast_->seed == seed &&
      lastForecast_->parameters.initialStrength == parameters.initialStrength &&
      lastForecast_->parameters.hitProbability == parameters.hitProbability) {
    drawForecast(field_.canvas(), lastForecast_->forecast);
    return;
  }
  // Each request gets a new number; forecastReady drops a result whose number is not the latest,
  // or that comes after stopForecast.
  const std::uint64_t request = ++forecastRequest_;
  forecastPending_ = true;
  forecastParameters_ = parameters;
  forecastSeed_ = seed;
  // fightForecast may call forecastReady before it returns, which is why the pending state is set
  // first.
  view_.fightForecast(parameters, seed, request);
}

void Session::stopForecast() {
  view_.stopForecast();
  forecastPending_ = false;
}

void Session::forecastReady(std::uint64_t request, const Forecast& forecast) {
  if (request != forecastRequest_ || !forecastPending_) return;  // the board has changed since
  forecastPending_ = false;
  lastForecast_ = DrawnForecast{forecastParameters_, forecastSeed_, forecast};
  const KeepDrawingState keep(field_.canvas());
  drawForecast(field_.canvas(), forecast);
  // The battle's own lines stay on top of the mean.
  drawShownBattleLines();
}

void Session::drawShownBattleLines() {
  const std::vector<PerSide<int>>* rounds = nullptr;
  PerSide<int> initial;
  if (battle_) {
    // The battle under way, on the board drawn for it.
    rounds = &runs_.record().strengthByRound;
    initial = boardParameters_.initialStrength;
  } else if (runs_.last() && boardShowsLastRun_) {
    rounds = &runs_.lastRecord().strengthByRound;
    initial = runs_.last()->settings.parameters.initialStrength;
  }
  if (!rounds) return;
  const KeepDrawingState keep(field_.canvas());
  PerSide<int> previous = initial;
  // Capped at ChartRounds: segment r runs from round r's strength to round r+1's, so r=0 starts
  // from the initial strengths.
  for (std::size_t r = 0; r < rounds->size() && r < std::size_t(ChartRounds); ++r)
    for (int side = Left; side <= Right; ++side) {
      field_.drawChartSegment(side, chartPointAt(int(r), previous[side]),
                              chartPointAt(int(r) + 1, (*rounds)[r][side]));
      previous[side] = (*rounds)[r][side];
    }
}

// ---- Save data

std::string Session::lastRunCsv() const {
  const auto& last = runs_.last();
  if (!last || !boardShowsLastRun_) return {};
  BattleRecord record;
  record.seed = last->seed;
  record.parameters = last->settings.parameters;
  record.strengths.push_back(last->settings.parameters.initialStrength);
  for (const auto& s : runs_.lastRecord().strengthByRound) record.strengths.push_back(s);
  return battleCsv(record);
}

// ---- links

namespace {

constexpr std::array<std::string_view, 2> OnOff = {"on", "off"};

// 1 to 100 soldiers: digits only, leading zeros allowed.
std::optional<int> readStrength(const std::string& v) {
  // At most six digits keeps stoi within int range; "007" reads 7, while "+5" or "5.0" is refused.
  if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int n = std::stoi(v);
  if (n < 1 || n > 100) return std::nullopt;
  return n;
}

// A chance from 0 to 1, as a plain decimal ("0.1", "1e-8").
std::optional<double> readProbability(const std::string& v) {
  const auto p = readDecimal(v);
  if (!p || !(*p >= 0 && *p <= 1)) return std::nullopt;
  return p;
}

}  // namespace

Link Session::readLink(std::string_view query) {
  LinkReader reader(query);
  Link link;
  link.common.lang = readLanguage(reader);
  link.common.seed = reader.seed("seed");
  link.left = reader.value("left", "1..100", readStrength);
  link.right = reader.value("right", "1..100", readStrength);
  link.pLeft = reader.value("pleft", "0..1", readProbability);
  link.pRight = reader.value("pright", "0..1", readProbability);
  if (const auto s = reader.oneOf("slowdown", OnOff)) link.slowDown = *s == "on";
  link.common.speed = reader.speed("speed");
  link.theory = reader.flag("theory");
  link.scales = reader.flag("scales");
  link.common.start = reader.flag("start");
  link.refusals = reader.refusals();
  // Neither side could ever hit: the second of the two is refused, among
  // the values refused before the unknown names.
  if (link.pLeft == 0.0 && link.pRight == 0.0) {
    // The refusal goes before the first unknown-name entry, or last when there is none.
    auto unknown = link.refusals.begin();
    while (unknown != link.refusals.end() && !unknown->unknown) ++unknown;
    link.refusals.insert(unknown, LinkRefusal{"pright=0", "0..1, above 0 while pleft is 0"});
    // Dropped so that applyLink keeps the current Right probability.
    link.pRight.reset();
  }
  return link;
}

void Session::applyLink(const Link& link) {
  if (link.common.seed) setSeeds(RunSeeds(*link.common.seed));
  if (link.left) parameters_.initialStrength[Left] = *link.left;
  if (link.right) parameters_.initialStrength[Right] = *link.right;
  if (link.pLeft) parameters_.hitProbability[Left] = *link.pLeft;
  if (link.pRight) parameters_.hitProbability[Right] = *link.pRight;
  if (link.slowDown) parameters_.slowDown = *link.slowDown;
  // Through their setters, which also redraw the chart.
  if (link.theory) setTheory(*link.theory);
  if (link.scales) setScales(*link.scales);
}

std::string Session::linkToLastRun(std::string_view language, Speed speed) const {
  LinkWriter link;
  link.add("lang", language);
  const auto& last = runs_.last();
  if (last) link.add("seed", std::to_string(last->seed));
  else if (runs_.seeds().masterSeed()) link.add("seed", std::to_string(*runs_.seeds().masterSeed()));
  // The last run's parameters when there is one, so the link repeats it even after a later Change.
  const RunParameters& p = last ? last->settings.parameters : parameters_;
  link.add("left", std::to_string(p.initialStrength[Left]));
  link.add("right", std::to_string(p.initialStrength[Right]));
  link.add("pleft", scriptNumberText(p.hitProbability[Left]));
  link.add("pright", scriptNumberText(p.hitProbability[Right]));
  link.add("slowdown", p.slowDown ? "on" : "off");
  // Normal speed is left out; start=1 is always added, so the link begins the battle.
  if (speed != Speed::Normal) link.add("speed", speedName(speed));
  if (theory_) link.add("theory", "1");
  if (scales_) link.add("scales", "1");
  link.add("start", "1");
  return link.query();
}

}  // namespace battlesim
