/*
 * Holds the state behind the window and drives runs through it. The Session chooses the critical
 * level, keeps the view options, and starts an AdaptationRun on the random source of its
 * RunSession. The run calls back through the RunHooks methods, which draw blocks on the charts,
 * append to the record and the log, and let the view pace each iteration. finish or stop ends the
 * run, after which redrawCharts, lastRunCsv and linkToLastRun read the last run back. readLink and
 * applyLink turn a query string into seeds, a level and view options.
 */
#include "commutesim/core/session.h"

#include <array>

#include "commutesim/core/charts.h"
#include "toolkit/core/error.h"
#include "toolkit/core/translate.h"

namespace commutesim {

namespace {
// The levels as links write them, by item.
constexpr std::array<std::string_view, 4> LevelNames = {"0.1", "0.2", "0.3", "0.4"};
// readLink and linkToLastRun index LevelNames by the same item as CriticalLevels, so both must
// have the same length and order.
static_assert(LevelNames.size() == CriticalLevels.size());
}  // namespace

// Compares exactly, so only a level equal to an entry of CriticalLevels finds its item; any other
// value gives -1.
int levelItemOf(double level) {
  for (std::size_t i = 0; i < CriticalLevels.size(); ++i)
    if (CriticalLevels[i] == level) return static_cast<int>(i);
  return -1;
}

Session::Session(SessionView& view) : view_(view) {}
Session::~Session() = default;

// An item outside CriticalLevels is refused with a translated Error and leaves levelItem_
// unchanged; unlike setLevel, this does not tell the view.
void Session::chooseLevel(int item) {
  if (item < 0 || item >= static_cast<int>(CriticalLevels.size()))
    throw toolkit::Error(
        toolkit::translate("commutesim", "The critical level is one of 0.1, 0.2, 0.3 and 0.4."));
  levelItem_ = item;
}

void Session::setLevel(int item) {
  chooseLevel(item);
  view_.levelChosen(item);
}

void Session::setViewOptions(const ViewOptions& options) {
  // Equal options skip the redraw, so setting the same options again leaves the charts untouched.
  if (options == viewOptions_) return;
  viewOptions_ = options;
  redrawCharts();
}

// ---- the charts

void Session::drawFrames(double level) {
  // Both canvases are cleared before framing, and the frames run to the view's frameExtent.
  for (Chart chart : {Chart::Preferences, Chart::Passengers}) clearChart(canvas(chart));
  const toolkit::Size window = view_.frameExtent();
  toolkit::Canvas& passengers = canvas(Chart::Passengers);
  toolkit::Canvas& preferences = canvas(Chart::Preferences);
  framePassengerChart(passengers, window.width, window.height);
  framePreferenceChart(preferences, window.width, window.height);
  if (viewOptions_.scales)
    for (toolkit::Canvas* c : {&passengers, &preferences}) drawScales(*c);
  // The capacity line is the only extra that depends on the level passed in.
  if (viewOptions_.capacityLine) drawCapacityLine(passengers, level);
  if (viewOptions_.legend)
    for (toolkit::Canvas* c : {&passengers, &preferences}) drawLegend(*c);
}

void Session::frameCharts() {
  for (Chart chart : {Chart::Preferences, Chart::Passengers})
    view_.sizeChart(chart, ChartWidth, ChartHeight);
  // While a run is under way, its own level frames the charts, because the level chosen may have
  // changed since the run began.
  drawFrames(runs_.running() ? runs_.settings().criticalLevel : criticalLevel());
}

void Session::redrawCharts() {
  // A run under way draws its own lines and a redraw would clear them, so nothing happens; new
  // options show after the run ends.
  if (running()) return;
  const auto& last = runs_.last();
  drawFrames(last ? last->settings.criticalLevel : criticalLevel());
  if (!last) return;
  // The run's lines, block by block, as the run drew them.
  Counts previousChoices = StartingBlockSums, previousPreferences = StartingBlockSums;
  const auto& its = runs_.lastRecord().iterations;
  // Only whole blocks are drawn: with a block length of 10 and 25 iterations recorded, the ends 10
  // and 20 are plotted and the last 5 iterations are not.
  for (std::size_t end = BlockLength; end <= its.size(); end += BlockLength) {
    Counts choices{}, preferences{};
    for (std::size_t i = end - BlockLength; i < end; ++i)
      for (int k = 0; k < OptionCount; ++k) {
        choices[k] += its[i].choices[k];
        preferences[k] += its[i].preferences[k];
      }
    plotSegments(canvas(Chart::Passengers), static_cast<int>(end), previousChoices, choices);
    plotSegments(canvas(Chart::Preferences), static_cast<int>(end), previousPreferences,
                 preferences);
    previousChoices = choices;
    previousPreferences = preferences;
  }
}

// ---- runs

void Session::begin(toolkit::RunStart start, std::uint64_t seed) {
  // A repeat is checked before the run under way is stopped, so a refused repeat leaves that run
  // going.
  if (start == toolkit::RunStart::Repeat && !runs_.last())
    throw toolkit::Error(
        toolkit::translate("commutesim", "There is no run to repeat yet: start one first."));
  if (run_) stop();
  // A repeat makes the last run's level the chosen one and shows it in the view before the
  // settings are built from criticalLevel().
  if (start == toolkit::RunStart::Repeat)
    setLevel(levelItemOf(runs_.last()->settings.criticalLevel));
  const RunSettings settings{criticalLevel()};
  runs_.begin(settings, start, seed);
  RunHooks& hooks = *this;
  run_ = std::make_unique<AdaptationRun<toolkit::UniformSource>>(runs_.source(), hooks,
                                                                  settings.criticalLevel);
  RunRecord& record = runs_.record();
  // The record saves the seed the source holds once runs_.begin has set it up for this start and
  // seed.
  record.seed = runs_.source().currentSeed();
  record.level = settings.criticalLevel;
  // Reserves room for IterationLimit entries, since logIteration appends one per iteration.
  record.iterations.reserve(IterationLimit);
  run_->begin();
}

// Gives false with no run; otherwise the run's own step decides whether iterations remain.
bool Session::step() { return run_ && run_->step(); }

void Session::finish() {
  if (!run_) return;
  // Ending early is refused here; stop ends a run part-way instead.
  if (run_->state.running)
    throw toolkit::Error(
        toolkit::translate("commutesim", "The run cannot end before its last iteration."));
  run_->finish();
  endRun();
}

void Session::stop() {
  if (run_) endRun();
}

// Ends the run in runs_ first, then destroys the AdaptationRun, after which running() is false.
void Session::endRun() {
  runs_.end();
  run_.reset();
}

void Session::run(toolkit::RunStart start, std::uint64_t seed) {
  begin(start, seed);
  toolkit::runToTheEnd(*this);
}

std::string Session::lastRunCsv() const {
  // Before any run the CSV is an empty string, not a header alone.
  if (!runs_.last()) return {};
  return adaptationCsv(runs_.lastRecord());
}

// ---- what a run shows

void Session::showIteration(int iteration) {
  // Kept so that iterationDone can give the view the iteration last shown.
  iterationShown_ = iteration;
  view_.showIteration(iteration);
}

// Each chart gets one segment from the previous block's sums to this block's, placed at the
// state's iteration.
void Session::plotBlock(const RunState& state) {
  plotSegments(canvas(Chart::Passengers), state.iteration, state.previousChoiceSums,
               state.blockChoiceSums);
  plotSegments(canvas(Chart::Preferences), state.iteration, state.previousPreferenceSums,
               state.blockPreferenceSums);
}

void Session::logIteration(const Counts& choiceCounts, const Counts& preferenceCounts) {
  // Every iteration goes into the record, not only block ends, so the CSV has a row per iteration.
  runs_.record().iterations.push_back({choiceCounts, preferenceCounts});
  view_.appendLogLine(logLine(choiceCounts, preferenceCounts));
}

void Session::iterationDone() { view_.iterationEnded(iterationShown_); }

void Session::logEnd() { view_.appendLogLine(EndOfJobLine); }

// ---- links

Link Session::readLink(std::string_view query) {
  toolkit::LinkReader reader(query);
  Link link;
  link.common.lang = toolkit::readLanguage(reader);
  link.common.seed = reader.seed("seed");
  // A found name becomes its index, e.g. "0.3" gives item 2; without a level the item stays empty.
  if (const auto level = reader.oneOf("level", LevelNames))
    for (std::size_t i = 0; i < LevelNames.size(); ++i)
      if (LevelNames[i] == *level) link.levelItem = static_cast<int>(i);
  link.common.speed = reader.speed("speed");
  link.legend = reader.flag("legend");
  link.capacityLine = reader.flag("capacity");
  link.scales = reader.flag("scales");
  link.common.start = reader.flag("start");
  link.refusals = reader.refusals();
  return link;
}

void Session::applyLink(const Link& link) {
  // A seed in the link replaces the session's seeds before the level and the options are applied.
  if (link.common.seed) setSeeds(toolkit::RunSeeds(*link.common.seed));
  if (link.levelItem) setLevel(*link.levelItem);
  // Options the link leaves out keep their current values, and a single setViewOptions redraws at
  // most once.
  ViewOptions options = viewOptions_;
  if (link.legend) options.legend = *link.legend;
  if (link.capacityLine) options.capacityLine = *link.capacityLine;
  if (link.scales) options.scales = *link.scales;
  setViewOptions(options);
}

std::string Session::linkToLastRun(std::string_view language, toolkit::Speed speed) const {
  toolkit::LinkWriter link;
  link.add("lang", language);
  const auto& last = runs_.last();
  // The last run's seed is used first; before any run, a seed is written only when there is a
  // master seed.
  if (last) link.add("seed", std::to_string(last->seed));
  else if (const auto master = runs_.seeds().masterSeed())
    link.add("seed", std::to_string(*master));
  // The last run's level takes precedence over one chosen since, so the link gives that run again.
  const int item = last ? levelItemOf(last->settings.criticalLevel) : levelItem_;
  link.add("level", LevelNames[static_cast<std::size_t>(item)]);
  // Normal speed is left out of the query, while start=1 is always written so that the link begins
  // a run.
  if (speed != toolkit::Speed::Normal) link.add("speed", toolkit::speedName(speed));
  if (viewOptions_.legend) link.add("legend", "1");
  if (viewOptions_.capacityLine) link.add("capacity", "1");
  if (viewOptions_.scales) link.add("scales", "1");
  link.add("start", "1");
  return link.query();
}

}  // namespace commutesim
