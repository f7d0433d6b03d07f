#pragma once
// battlesim's session: all that the window knows apart from its widgets, for
// the desktop window and a page alike. The run parameters, the view options
// (theory and scales on the chart), the board with the battle under way and
// what the chart shows, the theory's forecast, the questions asked (Start's
// and the Change sequence's), the runs with their seeds, the record that Save
// data writes, and the links that give a battle.
//
// A battle is begun by start(), which draws the fresh board and asks whether
// to fight it; once the answer is yes it is fought a step at a time. Each
// step ends where the picture is to be held: stepPause() says for how long,
// and the platform waits between the steps (the desktop in its blocking
// run, a page on its frame clock). A flash or a burst shown in one step is
// wiped at the start of the next.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battlesim/core/battle.h"
#include "battlesim/core/battlefield.h"
#include "battlesim/core/parameters.h"
#include "battlesim/core/theory.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/link.h"
#include "toolkit/core/random.h"
#include "toolkit/core/run_session.h"

namespace battlesim {

// The platform's side of the session.
class SessionView {
 public:
  virtual ~SessionView() = default;
  // The canvas of the board, and the window's outer size, which the board's
  // background covers.
  virtual toolkit::Canvas& boardCanvas() = 0;
  virtual toolkit::Size outerSize() = 0;
  // A fresh board is drawn for a battle.
  virtual void beep() {}
  // Fights the forecast's battles for the chart's theory (forecastBattles
  // for these parameters and seed) and hands them to Session::forecastReady
  // with `request` once fought: at once, or later (the desktop fights them on
  // a thread, so that Start goes on meanwhile).
  virtual void fightForecast(const RunParameters& parameters, std::uint64_t seed,
                             std::uint64_t request) = 0;
  // The forecast asked for last is no longer wanted; a result that still
  // comes is dropped.
  virtual void stopForecast() {}
};

// What a battle was started with.
struct RunSettings {
  RunParameters parameters;
  bool operator==(const RunSettings&) const = default;
};

// What a battle gathers as it is fought: both strengths at the end of every
// round fought so far.
struct BattleRounds {
  std::vector<PerSide<int>> strengthByRound;
};

// A question the session waits on: Start's yes or no, or one input box of
// the Change sequence (its prompt and the text the box offers).
struct Question {
  enum class Kind { None, Start, Input };
  Kind kind = Kind::None;
  std::string prompt;
  std::string defaultText;
};

// The settings a link gives, each when the link has it.
struct Link {
  toolkit::CommonLink common;
  std::optional<int> left, right;
  std::optional<double> pLeft, pRight;
  std::optional<bool> slowDown, theory, scales;
  std::vector<toolkit::LinkRefusal> refusals;
};

class Session {
 public:
  using Runs = toolkit::RunSession<RunSettings, BattleRounds>;

  explicit Session(SessionView& view);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // ---- the run parameters, kept for the program's whole life
  const RunParameters& parameters() const { return parameters_; }
  RunParameters& parameters() { return parameters_; }
  void setParameterDefaults() { parameters_.setParameterDefaults(); }

  // ---- view options: the chart drawn again with or without them
  bool theory() const { return theory_; }
  void setTheory(bool on);
  bool scales() const { return scales_; }
  void setScales(bool on);
  // The strength chart again, with or without the extras, and the last
  // battle's lines on it (nothing before the first board, or during a battle).
  void redrawChart();

  // ---- questions
  const Question& pendingQuestion() const { return question_; }
  // Start's question: yes fights the battle, no leaves the fresh board.
  void answer(bool yes);
  // The Change sequence's question (a cancelled box answers its default
  // text). Throws the conversion error of an answer that is no number, which
  // ends the sequence.
  void answer(const std::string& text);
  void answer(const char* text) { answer(std::string(text)); }  // not a yes
  // The Change sequence: its first question. `systemPoint` is the system's
  // decimal point, taken beside '.'.
  void change(std::string_view systemPoint = ".");

  // ---- battles: start, a shot a step, finish; or stop where it is
  void setSeeds(const toolkit::RunSeeds& seeds) { runs_.setSeeds(seeds); }
  // The fresh board for the parameters on the next run's seed, a typed one,
  // or the last battle's (whose parameters become the current ones), then
  // the beep and Start's question. False when there is nothing to repeat.
  // Refuses (toolkit::Error, in the interface language) a battle in which
  // neither side can hit; a strength or chance outside its range is the
  // caller's mistake (std::out_of_range). Nothing is drawn then.
  bool start(toolkit::RunStart start = toolkit::RunStart::Next, std::uint64_t seed = 0);
  // One step of the battle: up to the next pause, or to the battle's end
  // (false then, and without a battle under way).
  bool step();
  // How long the picture of the last step is to be held.
  std::chrono::milliseconds stepPause() const { return stepPause_; }
  // The end of a battle after its last step: the final texts, and it becomes
  // the last run. Before the last step it stops the battle where it is.
  void finish();
  // The battle ends where it is, with what it has drawn (no flash or burst
  // left on the field); declined when its question is still open.
  void stop();
  // A battle is under way: begun, and not yet finished, stopped or declined.
  bool running() const { return battle_ != nullptr; }
  const Runs& runs() const { return runs_; }
  std::optional<std::uint64_t> lastSeed() const { return runs_.lastSeed(); }

  // ---- what the board shows, and Save data
  // Whether the board shows the last battle (a Start answered no leaves a
  // fresh board, which shows none, and then there is no data to save).
  bool boardShowsLastRun() const { return boardShowsLastRun_; }
  // The last battle's data as the CSV file that Save data writes (empty
  // when the board does not show it).
  std::string lastRunCsv() const;
  Battlefield& battlefield() { return field_; }

  // ---- the forecast of the chart's theory
  bool forecastPending() const { return forecastPending_; }
  // The forecast asked for by `request` has been fought: drawn over the
  // chart, under the battle's lines, when it is still the one wanted.
  void forecastReady(std::uint64_t request, const Forecast& forecast);

  // ---- links
  // Reads a link's query string; a bad or unknown parameter is refused by name.
  static Link readLink(std::string_view query);
  // The parameters and view options from a link read without refusals
  // (lang, speed and start are the platform's).
  void applyLink(const Link& link);
  // The link that gives the last battle again (before any: the current
  // parameters on the master seed, when there is one) in `language` at `speed`.
  std::string linkToLastRun(std::string_view language, toolkit::Speed speed) const;

 private:
  class Hooks;
  // What a step shows, in order; a pause ends the step.
  struct Shown {
    enum class Kind { Shot, Hit, Wipe, Pause, Segment, RoundEnded, Final };
    Kind kind;
    int side = 0, slot = 0;
    BoardPoint from{}, to{};
    PerSide<int> strength{};
    int round = 0;
    std::chrono::milliseconds pause{};
  };
  using Fight = Battle<toolkit::UniformSource, Hooks>;

  void show(const Shown& shown);
  void endBattle();
  void drawBoard();
  void drawChartExtras(std::uint64_t seed);
  void startForecast(const RunParameters& parameters, std::uint64_t seed);
  void stopForecast();
  void drawShownBattleLines();

  SessionView& view_;
  RunParameters parameters_;
  bool theory_ = false;
  bool scales_ = false;
  Battlefield field_;
  std::unique_ptr<Hooks> hooks_;

  Question question_;
  std::optional<ChangeSequence> change_;

  Runs runs_;
  std::unique_ptr<Fight> battle_;
  bool battleOver_ = false;
  std::vector<Shown> toShow_;
  std::size_t shownUpTo_ = 0;
  std::chrono::milliseconds stepPause_{};

  // What the board was last drawn for, and whether it shows the last run.
  bool boardDrawn_ = false;
  RunParameters boardParameters_;
  std::uint64_t boardSeed_ = 0;
  bool boardShowsLastRun_ = false;

  // The forecast asked for last, and the one drawn last (drawn again at
  // once for the same parameters and seed).
  struct DrawnForecast {
    RunParameters parameters;
    std::uint64_t seed;
    Forecast forecast;
  };
  std::uint64_t forecastRequest_ = 0;
  bool forecastPending_ = false;
  RunParameters forecastParameters_;
  std::uint64_t forecastSeed_ = 0;
  std::optional<DrawnForecast> lastForecast_;
};

}  // namespace battlesim
