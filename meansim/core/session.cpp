/*
 * Session drives the sampling runs behind the window through a SessionView: it keeps the chosen
 * sample size, repetition count and population, starts SamplingRun objects on the run source, and
 * serves as their SamplingHooks to draw the three charts. A picture is a first run plus the runs
 * added to it. before_ holds what the picture had before the current run, so the counter and
 * histogram go on from it. pictureMeans_ gathers all of the picture's means, and lastPicture_
 * keeps the picture of the last ended run for Repeat, adding samples, the data file and links.
 * While charts are held, the hooks only record what to draw, and drawHeldChart draws it when that
 * chart's canvas or size is next asked for or the hold ends.
 */
#include "meansim/core/session.h"

#include <cmath>
#include <utility>

#include "meansim/core/chart_scales.h"
#include "meansim/core/charts.h"
#include "meansim/core/data_export.h"
#include "toolkit/core/error.h"
#include "toolkit/core/number_text.h"
#include "toolkit/core/translate.h"

namespace meansim {

Session::Session(SessionView& view) : view_(view) {}
Session::~Session() = default;

void Session::chooseSampleSize(int item) {
  // Items index SampleSizes, whose order is not size order: item 4 is size 1.
  if (item < 0 || item >= static_cast<int>(SampleSizes.size()))
    throw toolkit::Error(
        toolkit::translate("meansim", "The sample size is one of 1, 2, 5, 10, 30, 50 and 100."));
  sampleSizeItem_ = item;
}

void Session::chooseRepetitions(int item) {
  if (item < 0 || item >= static_cast<int>(RepetitionCounts.size()))
    throw toolkit::Error(
        toolkit::translate("meansim", "The number of repetitions is one of 100, 500, 1000 and 2000."));
  repetitionItem_ = item;
}

void Session::framePopulation(const Population& population) {
  // Draws the population it is given, which need not be population_: dragBar draws its edit this
  // way.
  sizeChart(Chart::Population, BarChartSize.width, BarChartSize.height);
  framePopulationChart(canvas(Chart::Population), population);
  if (scales_) drawBarScales(canvas(Chart::Population), population);
}

void Session::frameSample() {
  sizeChart(Chart::Sample, BarChartSize.width, BarChartSize.height);
  frameSampleChart(canvas(Chart::Sample));
}

void Session::setPopulation(const Population& population) {
  if (!isPopulation(population, 1e-6))
    throw toolkit::Error(toolkit::translate(
        "meansim", "A population is five probabilities, each at least 0, that add up to 1."));
  // Compared before the assignment. An unchanged population keeps every chart and figure and only
  // signals the statistics.
  const bool changed = population != population_;
  population_ = population;
  if (changed) {
    framePopulation(population_);
    // The last run stays for Repeat and Save data, whose file names its population.
    pictureShown_ = false;
    means_ = {};
    statisticsSampleSize_ = 0;
    shownClassCounts_ = {};
    shownSamples_ = 0;
    sampleShown_ = false;
    curveShown_ = false;
    samplesShown_ = 0;
    // The counter, the sample chart and the distribution panel all go back to empty for the new
    // population.
    view_.showSamplesDrawn(0);
    frameSample();
    drawDistributionPanel();
  }
  view_.statisticsChanged();
}

void Session::dragBar(int k, double p) {
  if (k < 0 || k >= static_cast<int>(population_.size()))
    throw toolkit::Error(toolkit::translate("meansim", "The population has five bars, no other."));
  const Population changed = withBar(population_, k, p);
  // Drawn first so the bar follows the drag even when the result equals population_ and
  // setPopulation redraws nothing.
  framePopulation(changed);
  setPopulation(changed);
}

int Session::populationShape() const {
  const auto& shapes = namedPopulations();
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].probabilities == population_) return static_cast<int>(i);
  return -1;
}

void Session::setScales(bool on, bool redraw) {
  scales_ = on;
  // With redraw false only the flag changes and the charts pick it up on their next drawing.
  if (redraw) redrawCharts();
}

void Session::frameCharts() {
  // Framing the charts wipes what was shown, so the last picture can no longer take added samples.
  pictureShown_ = false;
  sizeChart(Chart::Population, BarChartSize.width, BarChartSize.height);
  framePopulationChart(canvas(Chart::Population), population_);
  frameSample();
  sizeChart(Chart::Distribution, DistributionChartSize.width, DistributionChartSize.height);
  frameDistributionChart(canvas(Chart::Distribution));
  if (scales_) {
    drawBarScales(canvas(Chart::Population), population_);
    drawDistributionScales(canvas(Chart::Distribution));
  }
}

void Session::redrawCharts() {
  framePopulation(population_);
  frameSample();
  // Only the last sample drawn is plotted again; earlier samples are not kept.
  if (sampleShown_) {
    plotSample(canvas(Chart::Sample), shownSample_);
    if (scales_) drawBarScales(canvas(Chart::Sample), shownSample_);
  }
  drawDistributionPanel();
}

void Session::drawDistributionPanel() {
  sizeChart(Chart::Distribution, DistributionChartSize.width, DistributionChartSize.height);
  toolkit::Canvas& c = canvas(Chart::Distribution);
  frameDistributionChart(c);
  // The histogram goes first. With no means yet, a curve shown before (as prepareRun draws at a
  // run's start) is drawn alone.
  if (shownSamples_ > 0)
    plotMeanDistribution(c, shownClassCounts_, shownSamples_, curveMean_, curveError_);
  else if (curveShown_)
    plotNormalCurve(c, curveMean_, curveError_);
  if (scales_) drawDistributionScales(c);
}

bool Session::begin(toolkit::RunStart start, std::uint64_t seed) {
  // A run still going is ended as stop does, so it becomes the last picture before this one
  // starts.
  if (run_) stop();
  // Linked runs are used up by any begin, but only a Next start on exactly the settings applyLink
  // recorded goes on with them.
  const std::vector<AddedRun> linked = std::exchange(linkedRuns_, {});
  RunSettings settings{sampleSizeItem_, repetitionItem_, population_};
  std::vector<AddedRun> following;
  if (start == toolkit::RunStart::Repeat) {
    if (!runs_.last() || !lastPicture_) return false;
    const RunSettings& last = runs_.last()->settings;
    sampleSizeItem_ = last.sampleSizeItem;
    repetitionItem_ = last.repetitionItem;
    // May reset the shown charts and figures when the last run's population differs from the
    // current one.
    setPopulation(last.population);
    // The picture's first run on its own seed, the runs added to it after.
    settings = lastPicture_->settings;
    following = lastPicture_->added;
    start = toolkit::RunStart::WithSeed;
    seed = lastPicture_->seed;
  } else if (start == toolkit::RunStart::Next && settings == linkedSettings_) {
    following = linked;
  }
  // On failure nothing shown is reset, but linkedRuns_ is already cleared and a Repeat's restored
  // settings stay.
  if (!runs_.begin(settings, start, seed)) return false;
  shownClassCounts_ = {};
  shownSamples_ = 0;
  means_ = {};
  pictureMeans_ = {};
  before_ = {};
  following_ = following;
  // Pins the statistics line's n to this run's size, even if another size is chosen while it runs.
  statisticsSampleSize_ = SampleSizes.at(static_cast<std::size_t>(settings.sampleSizeItem));
  startRun(settings);
  // The seed is read after runs_.begin, so it is the one this run draws from. The picture is not
  // whole until finish marks it so.
  picture_ = Picture{runs_.source().currentSeed(), settings, following, false};
  pictureShown_ = true;
  return true;
}

bool Session::canAddSamples() const {
  // Adding needs no run going, a whole last picture still on screen with the same sample size and
  // population, and room for one more added run; the repetition count may differ.
  return !run_ && lastPicture_ && lastPicture_->whole && pictureShown_ &&
         lastPicture_->settings.sampleSizeItem == sampleSizeItem_ &&
         lastPicture_->settings.population == population_ &&
         static_cast<int>(lastPicture_->added.size()) < MaxAddedRuns;
}

bool Session::beginAdding() {
  if (!canAddSamples()) return false;
  const RunSettings settings{sampleSizeItem_, repetitionItem_, population_};
  linkedRuns_.clear();
  if (!runs_.begin(settings)) return false;
  // The chart, the counter and the sample means' figures go on from the picture.
  picture_ = lastPicture_;
  // The new run's counts and samples are offset by the last picture's, so its histogram and
  // counter continue from them.
  pictureMeans_ = before_ = lastPictureMeans_;
  following_.clear();
  startRun(settings);
  // Records the seed and repetition count of this added run so Repeat, the data file and links can
  // replay it.
  picture_->added.push_back({runs_.source().currentSeed(),
                             RepetitionCounts.at(static_cast<std::size_t>(settings.repetitionItem))});
  picture_->whole = false;
  return true;
}

void Session::startRun(const RunSettings& settings) {
  // The session itself receives the run's hook calls.
  SamplingHooks& hooks = *this;
  run_ = std::make_unique<SamplingRun<toolkit::UniformSource>>(runs_.source(), hooks,
                                                               settings.population);
  // The run's begin reseeds the source, resets its counts and draws the normal curve for the
  // settings.
  run_->begin(settings.sampleSizeItem, settings.repetitionItem);
}

bool Session::step() {
  if (!run_ || run_->finished) return false;
  // Returns true while the run goes on, and false at its end when no added run follows.
  if (run_->step() || following_.empty()) return !run_->finished;
  // A picture given again goes on with its next run, which adds to this one
  // as it did when it was added: this run ends as a run does, save the end
  // line, and takes no new run number.
  holdEndLine_ = true;
  run_->finish();
  holdEndLine_ = false;
  RunSettings settings = runs_.settings();
  runs_.end();
  const AddedRun next = following_.front();
  following_.erase(following_.begin());
  // The repetition count becomes its item again; readAddedRuns only accepts listed counts, so the
  // item exists.
  settings.repetitionItem = itemOf(RepetitionCounts, next.repetitions);
  runs_.begin(settings, toolkit::RunStart::WithSeed, next.seed);
  // The next run's shown counts start from every mean the picture has so far.
  before_ = pictureMeans_;
  startRun(settings);
  // True even though run_ is now a new run, so a driver keeps stepping.
  return true;
}

void Session::finish() {
  if (!run_) return;
  run_->finish();
  // Only a run that reached its end makes the picture whole; stop skips this, so a stopped picture
  // cannot take added samples.
  if (finished()) picture_->whole = true;
  endRun();
}

void Session::stop() {
  // Unlike finish, no normal curve is drawn and the end line is not reported.
  if (run_) endRun();
}

void Session::endRun() {
  runs_.end();
  // The picture and its means are kept before run_ is released, so Repeat, adding and the data
  // file see the run just ended.
  lastPicture_ = picture_;
  lastPictureMeans_ = pictureMeans_;
  run_.reset();
  following_.clear();
  view_.statisticsChanged();
}

void Session::run(toolkit::RunStart start, std::uint64_t seed) {
  if (begin(start, seed)) toolkit::runToTheEnd(*this);
}

void Session::addSamples() {
  if (beginAdding()) toolkit::runToTheEnd(*this);
}

std::string Session::statisticsLine() const {
  // Before any run, and after a population change clears it, the chosen sample size is used.
  const int n = statisticsSampleSize_ > 0 ? statisticsSampleSize_
                                          : SampleSizes.at(static_cast<std::size_t>(sampleSizeItem_));
  return statisticsText(population_, n, means_);
}

std::string Session::lastRunCsv() const {
  if (!lastPicture_) return {};
  RunRecord record;
  record.seed = lastPicture_->seed;
  record.sampleSize = SampleSizes.at(static_cast<std::size_t>(lastPicture_->settings.sampleSizeItem));
  record.repetitions = RepetitionCounts.at(static_cast<std::size_t>(lastPicture_->settings.repetitionItem));
  // Samples and counts of every run in the picture, while repetitions is that of the first run
  // only.
  record.samplesDrawn = lastPictureMeans_.samples;
  record.counts = lastPictureMeans_.counts;
  record.population = lastPicture_->settings.population;
  record.addedRuns = lastPicture_->added;
  return distributionCsv(record);
}

// ---- what a run shows

void Session::showSamplesDrawn(int samplesDrawn) {
  // Offset by the picture's earlier samples: with 1000 before, an added run's 5th sample shows
  // 1005.
  samplesShown_ = before_.samples + samplesDrawn;
  view_.showSamplesDrawn(samplesShown_);
}

void Session::drawSampleChart(const Frequencies& frequencies) {
  shownSample_ = frequencies;
  sampleShown_ = true;
  // Only the latest sample is kept; drawHeldChart plots it once when the hold ends.
  if (chartsHeld_) {
    sampleHeld_ = true;
    return;
  }
  plotSample(canvas(Chart::Sample), frequencies);
  if (scales_) drawBarScales(canvas(Chart::Sample), frequencies);
}

void Session::drawMeanDistribution(const ClassCounts& counts, int samplesDrawn, double mean,
                                   double standardError) {
  // The run's means drawn with those of the picture before it.
  for (std::size_t c = 0; c < counts.size(); ++c)
    shownClassCounts_[c] = before_.counts[c] + counts[c];
  shownSamples_ = before_.samples + samplesDrawn;
  curveMean_ = mean;
  curveError_ = standardError;
  curveShown_ = true;
  if (chartsHeld_) {
    // This drawing covers all the distribution's before it.
    distributionHeld_ = true;
    // A held curve is dropped here, and the histogram's mean and error are kept apart from
    // curveMean_, which a later curve call may overwrite.
    curveHeld_ = false;
    heldMean_ = mean;
    heldError_ = standardError;
    // The statistics still change while the charts are held.
    view_.statisticsChanged();
    return;
  }
  // With the scales, the panel is drawn whole, so that nothing is drawn twice.
  if (scales_) drawDistributionPanel();
  else
    plotMeanDistribution(canvas(Chart::Distribution), shownClassCounts_, shownSamples_, mean,
                         standardError);
  view_.statisticsChanged();
}

void Session::drawNormalCurve(double mean, double standardError) {
  curveMean_ = mean;
  curveError_ = standardError;
  curveShown_ = true;
  if (chartsHeld_) {
    curveHeld_ = true;
    return;
  }
  // With the scales on, the whole panel is redrawn so the scales stay on top of the curve.
  if (scales_) drawDistributionPanel();
  else plotNormalCurve(canvas(Chart::Distribution), mean, standardError);
}

void Session::holdCharts(bool held) {
  chartsHeld_ = held;
  if (held) return;
  drawHeldChart(Chart::Sample);
  drawHeldChart(Chart::Distribution);
}

toolkit::Canvas& Session::canvas(Chart chart) {
  // Held drawing is flushed before the canvas is handed out, so whatever is drawn next lands over
  // it in step order.
  drawHeldChart(chart);
  return view_.chartCanvas(chart);
}

void Session::sizeChart(Chart chart, int width, int height) {
  drawHeldChart(chart);
  view_.sizeChart(chart, width, height);
}

void Session::drawHeldChart(Chart chart) {
  // The exchange clears each flag, so a held drawing is made at most once.
  if (chart == Chart::Sample && std::exchange(sampleHeld_, false)) {
    plotSample(view_.chartCanvas(Chart::Sample), shownSample_);
    if (scales_) drawBarScales(view_.chartCanvas(Chart::Sample), shownSample_);
  }
  if (chart != Chart::Distribution) return;
  const bool distribution = std::exchange(distributionHeld_, false);
  const bool curve = std::exchange(curveHeld_, false);
  if (!distribution && !curve) return;
  // As the steps would have drawn it: with the scales the panel whole.
  if (scales_) {
    drawDistributionPanel();
    return;
  }
  toolkit::Canvas& c = view_.chartCanvas(Chart::Distribution);
  // A held histogram and then a held curve are plotted in the order the steps made them.
  if (distribution) plotMeanDistribution(c, shownClassCounts_, shownSamples_, heldMean_, heldError_);
  if (curve) plotNormalCurve(c, curveMean_, curveError_);
}

void Session::sampleMeanTaken(double mean) {
  means_.add(mean);
  // The picture's counts take every mean at once, while shownClassCounts_ is only updated every 20
  // samples by drawMeanDistribution.
  ++pictureMeans_.counts[static_cast<std::size_t>(meanClass(mean) - 1)];
  ++pictureMeans_.samples;
}

// The view gets the picture's sample number, not the run's own.
void Session::sampleEnded(int samplesDrawn) { view_.sampleEnded(before_.samples + samplesDrawn); }

void Session::reportEnd() {
  // Set only while step chains into the next added run, so only the picture's last run reports its
  // end.
  if (!holdEndLine_) view_.reportEnd();
}

// ---- links

namespace {

// The same six characters that the C locale's isspace treats as blanks.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A decimal number as a population's list gives it: digits with at most one
// point, at least one digit after it, an exponent allowed; blanks around it.
std::optional<double> readListNumber(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  // Digits before the point are optional: ".5" passes, but "5." and "." fail. No sign is allowed,
  // so "-0.1" and "+1" fail.
  const std::size_t before = digits();
  std::size_t after = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    after = digits();
    if (after == 0) return std::nullopt;
  } else if (before == 0) {
    return std::nullopt;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    // An exponent may carry a minus but not a plus: "1e-3" passes and "1e+3" fails.
    if (i < s.size() && s[i] == '-') ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  // Only text of that form reaches readDecimal.
  return toolkit::readDecimal(s);
}

// Five such numbers, separated by commas, that form a population.
std::optional<Population> readPopulation(const std::string& v) {
  Population p{};
  std::size_t from = 0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const std::size_t comma = v.find(',', from);
    // Each of the first four numbers needs a comma after it and the fifth must have none, so four
    // numbers or six are refused.
    if ((k + 1 < p.size()) == (comma == std::string::npos)) return std::nullopt;
    const auto number = readListNumber(std::string_view(v).substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (!number) return std::nullopt;
    p[k] = *number;
    // After the fifth number, comma is npos and this wraps to 0, but the loop ends there.
    from = comma + 1;
  }
  if (!isPopulation(p, 1e-6)) return std::nullopt;
  return p;
}

// Digits only, leading zeros allowed: the number, or nothing past `most` digits.
std::optional<std::uint64_t> readDigits(std::string_view s, std::size_t most) {
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  // At most 15 digits keeps a seed below 10^15, well inside uint64_t.
  if (s.empty() || s.size() > most || s.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::uint64_t n = 0;
  for (const char c : s) n = n * 10 + static_cast<std::uint64_t>(c - '0');
  return n;
}

// "SEED:R,SEED:R,...": one to MaxAddedRuns runs, each a seed and one of the
// repetition counts.
std::optional<std::vector<AddedRun>> readAddedRuns(const std::string& v) {
  std::vector<AddedRun> runs;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = v.find(',', from);
    const std::string_view pair =
        std::string_view(v).substr(from, comma == std::string::npos ? comma : comma - from);
    const std::size_t colon = pair.find(':');
    // An empty text or a pair with no colon is refused, so the list holds at least one run.
    if (colon == std::string_view::npos) return std::nullopt;
    const auto seed = readDigits(pair.substr(0, colon), 15);
    const auto repetitions = readDigits(pair.substr(colon + 1), 4);
    // The count must be one of RepetitionCounts: "42:300" is refused.
    if (!seed || !repetitions || itemOf(RepetitionCounts, static_cast<long long>(*repetitions)) < 0)
      return std::nullopt;
    runs.push_back({*seed, static_cast<int>(*repetitions)});
    // Checked after each push, so a list of MaxAddedRuns + 1 pairs fails as soon as the extra one
    // is read.
    if (static_cast<int>(runs.size()) > MaxAddedRuns) return std::nullopt;
    if (comma == std::string::npos) return runs;
    from = comma + 1;
  }
}

}  // namespace

Link Session::readLink(std::string_view query) {
  toolkit::LinkReader reader(query);
  Link link;
  link.common.lang = toolkit::readLanguage(reader);
  link.common.seed = reader.seed("seed");
  link.sampleSize = reader.oneOf("n", SampleSizesInOrder);
  link.repetitions = reader.oneOf("R", RepetitionCounts);
  // Named with the rule, as the command line names it.
  link.population = reader.value(
      "population",
      toolkit::translate("meansim", "P1,...,P5: five probabilities of the values 0, 25, 50, 75, 100, each at least 0 and together 1"),
      readPopulation);
  link.added = reader.value(
      "add", "SEED:R,... of up to " + std::to_string(MaxAddedRuns) + " runs, R 100|500|1000|2000",
      readAddedRuns);
  link.common.speed = reader.speed("speed");
  link.statistics = reader.flag("stats");
  link.scales = reader.flag("scales");
  link.common.start = reader.flag("start");
  static constexpr std::array<std::string_view, 1> None = {"none"};
  // Only the value none is taken for text; it sets noText to true, and otherwise noText stays
  // empty.
  link.noText = reader.oneOf("text", None).has_value() ? std::optional(true) : std::nullopt;
  link.refusals = reader.refusals();
  return link;
}

void Session::applyLink(const Link& link) {
  if (link.common.seed) setSeeds(toolkit::RunSeeds(*link.common.seed));
  // The reader only accepts listed sizes and counts, so itemOf finds an item and
  // chooseSampleSize's check passes.
  if (link.sampleSize) chooseSampleSize(itemOf(SampleSizes, *link.sampleSize));
  if (link.repetitions) chooseRepetitions(itemOf(RepetitionCounts, *link.repetitions));
  if (link.population) setPopulation(*link.population);
  if (link.statistics) setStatistics(*link.statistics);
  if (link.scales) setScales(*link.scales);
  // The added runs follow the first run of the link's settings.
  linkedRuns_ = link.added.value_or(std::vector<AddedRun>{});
  // Recorded after every setting is applied, so begin chains the added runs only when a Next start
  // finds these same settings.
  linkedSettings_ = {sampleSizeItem_, repetitionItem_, population_};
}

std::string Session::linkToLastRun(std::string_view language, toolkit::Speed speed) const {
  toolkit::LinkWriter link;
  link.add("lang", language);
  // The picture's first run is run 1 of the link's seed; its added runs follow it.
  const bool ran = lastPicture_.has_value();
  if (ran) link.add("seed", std::to_string(lastPicture_->seed));
  else if (runs_.seeds().masterSeed()) link.add("seed", std::to_string(*runs_.seeds().masterSeed()));
  const RunSettings settings =
      ran ? lastPicture_->settings : RunSettings{sampleSizeItem_, repetitionItem_, population_};
  link.add("n", std::to_string(SampleSizes.at(static_cast<std::size_t>(settings.sampleSizeItem))));
  link.add("R", std::to_string(RepetitionCounts.at(static_cast<std::size_t>(settings.repetitionItem))));
  // Exact comparison: the population is written only when it differs from the starting table.
  if (settings.population != PopulationTable) {
    std::string list;
    for (const double p : settings.population)
      list += (list.empty() ? "" : ",") + toolkit::scriptNumberText(p);
    link.add("population", list);
  }
  if (ran && !lastPicture_->added.empty()) link.add("add", addedRunsText(lastPicture_->added));
  if (speed != toolkit::Speed::Normal) link.add("speed", toolkit::speedName(speed));
  if (statistics_) link.add("stats", "1");
  if (scales_) link.add("scales", "1");
  // Every link starts its run when it is opened.
  link.add("start", "1");
  return link.query();
}

}  // namespace meansim
