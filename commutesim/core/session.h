#pragma once
// commutesim's session: all that the window knows apart from its widgets,
// for the desktop window and the page alike. The critical level chosen, the
// view options (legend, capacity line, scales), the two charts, the lines
// of the log, the run under way and the last run with its seed, the record
// that Save data writes, and the links that give a run. The platform shows
// it through a SessionView: the charts' canvases, the counter, the log, and
// the pace of a run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commutesim/core/adaptation_run.h"
#include "commutesim/core/data_export.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/link.h"
#include "toolkit/core/random.h"
#include "toolkit/core/run_session.h"

namespace commutesim {

enum class Chart { Passengers, Preferences };

// The window's client area at its own size: where the charts' frames end
// when the platform gives no other size.
inline constexpr toolkit::Size WindowClientSize{862, 407};

// The platform's side of the session.
class SessionView {
 public:
  virtual ~SessionView() = default;
  // The canvas that shows a chart.
  virtual toolkit::Canvas& chartCanvas(Chart chart) = 0;
  // Before a chart is framed: its box is to show `width` x `height` pixels.
  virtual void sizeChart(Chart /*chart*/, int /*width*/, int /*height*/) {}
  // The window's current size, to which the frames' outlines run (the chart
  // boxes cut them off).
  virtual toolkit::Size frameExtent() const { return WindowClientSize; }
  // The counter: the iteration under way.
  virtual void showIteration(int /*iteration*/) {}
  // A line for the end of the log.
  virtual void appendLogLine(std::string_view /*line*/) {}
  // An iteration's step has ended: what the screen shows agrees here, and a
  // blocking run waits for the next step here.
  virtual void iterationEnded(int /*iteration*/) {}
  // The session chose the level itself (a repeat, a link): the choice is to show item `item`.
  virtual void levelChosen(int /*item*/) {}
};

// What a run was started with.
struct RunSettings {
  double criticalLevel = CriticalLevels[1];
  bool operator==(const RunSettings&) const = default;
};

// Extras over the charts' frames, off until the user turns them on.
struct ViewOptions {
  bool legend = false;
  bool capacityLine = false;
  bool scales = false;
  bool operator==(const ViewOptions&) const = default;
};

// The settings a link gives, each when the link has it.
struct Link {
  toolkit::CommonLink common;
  std::optional<int> levelItem;  // level, by its item in "X critical"
  std::optional<bool> legend;
  std::optional<bool> capacityLine;  // capacity
  std::optional<bool> scales;
  std::vector<toolkit::LinkRefusal> refusals;
};

// The item of "X critical" that holds `level`, or -1.
int levelItemOf(double level);

class Session : private RunHooks {
 public:
  using Runs = toolkit::RunSession<RunSettings, RunRecord>;

  explicit Session(SessionView& view);
  ~Session() override;

  // ---- the level and the view options
  int levelItem() const { return levelItem_; }
  double criticalLevel() const { return CriticalLevels[static_cast<std::size_t>(levelItem_)]; }
  // The level of the next run, by its item (0..3; another is refused). The
  // charts and the last run keep theirs.
  void chooseLevel(int item);
  const ViewOptions& viewOptions() const { return viewOptions_; }
  // Changed options: the charts drawn again with them (not while a run draws them).
  void setViewOptions(const ViewOptions& options);

  // ---- the charts
  // Fresh frames, with the extras switched on for the level of the run under
  // way (at its set-up) or the level chosen.
  void frameCharts() override;
  // Fresh frames with the extras for the last run's level (before any run,
  // the level chosen), and the last run's lines: what a run leaves, drawn again.
  void redrawCharts();

  // ---- runs: begin, an iteration a step, finish; or stop where it is
  void setSeeds(const toolkit::RunSeeds& seeds) { runs_.setSeeds(seeds); }
  // A run at the level chosen on the next run's seed or on `seed`, or the
  // last run again with its level (which becomes the chosen one). A repeat
  // before any run, or a seed beyond toolkit::MaxSeed, is refused
  // (toolkit::Error). A run under way ends first.
  void begin(toolkit::RunStart start = toolkit::RunStart::Next, std::uint64_t seed = 0);
  // One iteration; false once the run has taken its last (or none is under way).
  bool step();
  // The end line after the last iteration, and the run becomes the last run.
  // Refused while iterations remain.
  void finish();
  // A run stopped by the user ends where it is, with what it has drawn and logged.
  void stop();
  // A whole run at once: begin, every step, finish (the view paces it).
  void run(toolkit::RunStart start = toolkit::RunStart::Next, std::uint64_t seed = 0);
  bool running() const { return run_ != nullptr; }
  // The iteration the counter shows: the last begun, of this run or the last (0: none yet).
  int iterationShown() const { return iterationShown_; }
  const Runs& runs() const { return runs_; }
  std::optional<std::uint64_t> lastSeed() const { return runs_.lastSeed(); }

  // ---- files
  // The last run's counts as the CSV file that Save data writes (empty before any run).
  std::string lastRunCsv() const;

  // ---- links
  // Reads a link's query string; a bad or unknown parameter is refused by name.
  static Link readLink(std::string_view query);
  // The chosen settings from a link read without refusals (lang, speed and
  // start are the platform's).
  void applyLink(const Link& link);
  // The link that gives the last run again (before any run: the level
  // chosen on the master seed, when there is one) in `language` at `speed`.
  std::string linkToLastRun(std::string_view language, toolkit::Speed speed) const;

 private:
  // RunHooks
  void showIteration(int iteration) override;
  void plotBlock(const RunState& state) override;
  void logIteration(const Counts& choiceCounts, const Counts& preferenceCounts) override;
  void iterationDone() override;
  void logEnd() override;

  toolkit::Canvas& canvas(Chart chart) { return view_.chartCanvas(chart); }
  // Both charts cleared and framed, with the extras for `level`.
  void drawFrames(double level);
  // A level the session chooses itself, shown by the view.
  void setLevel(int item);
  void endRun();

  SessionView& view_;
  int levelItem_ = 1;
  ViewOptions viewOptions_;
  Runs runs_;
  std::unique_ptr<AdaptationRun<toolkit::UniformSource>> run_;
  int iterationShown_ = 0;
};

}  // namespace commutesim
