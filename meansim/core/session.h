#pragma once
// meansim's session: all that the window knows apart from its widgets, for
// the desktop window and the page alike. The sample size and repetitions
// chosen, the population, the view options, the three charts and what they
// show, the run under way and the last run with its seed, the picture (the
// runs whose means the distribution chart shows together), the sample means'
// figures of the statistics line, the record that Save data writes, and the
// links that give a run. The platform shows it through a SessionView: the
// charts' canvases, the counter, the pace of a run and the notes' end line.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meansim/core/data_export.h"
#include "meansim/core/population.h"
#include "meansim/core/sampling_run.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/link.h"
#include "toolkit/core/random.h"
#include "toolkit/core/run_session.h"

namespace meansim {

enum class Chart { Population, Sample, Distribution };

// The platform's side of the session.
class SessionView {
 public:
  virtual ~SessionView() = default;
  // The canvas that shows a chart.
  virtual toolkit::Canvas& chartCanvas(Chart chart) = 0;
  // Before a chart is framed: its panel is to show `width` x `height` pixels.
  virtual void sizeChart(Chart /*chart*/, int /*width*/, int /*height*/) {}
  // The counter: the samples drawn, 0 for an empty box.
  virtual void showSamplesDrawn(int /*samplesDrawn*/) {}
  // A sample's step has ended: what the screen shows agrees here, and a
  // blocking run waits for the next step here.
  virtual void sampleEnded(int /*samplesDrawn*/) {}
  // The figures of the statistics line have changed (the run's picture of
  // the distribution, the population, the end of a run).
  virtual void statisticsChanged() {}
  // A run has ended normally: the notes take the end line.
  virtual void reportEnd() {}
};

// What a run was started with.
struct RunSettings {
  int sampleSizeItem = 1;
  int repetitionItem = 1;
  Population population = PopulationTable;
  bool operator==(const RunSettings&) const = default;
};

// Sample means by class, and how many there are.
struct DrawnMeans {
  ClassCounts counts{};
  int samples = 0;
};

// The runs whose sample means the distribution chart shows together: a run
// begun afresh, then the runs added to it one after another (Add more
// samples), all on its sample size and population.
struct Picture {
  std::uint64_t seed = 0;  // of the first run
  RunSettings settings;    // of the first run
  std::vector<AddedRun> added;
  // Every run of it ran to its end. One stopped short leaves a picture that
  // Repeat and a link would give whole, so nothing is added to it.
  bool whole = false;
};
// The most runs a picture takes after its first (a link carries them all).
inline constexpr int MaxAddedRuns = 50;

// The settings a link gives, each when the link has it.
struct Link {
  toolkit::CommonLink common;
  std::optional<int> sampleSize;   // n
  std::optional<int> repetitions;  // R
  std::optional<Population> population;
  std::optional<bool> statistics;  // stats
  std::optional<bool> scales;
  std::optional<bool> noText;  // text=none: the charts without text, for comparing pixels
  // add=SEED:R,...: the runs that the first run's picture takes after it.
  std::optional<std::vector<AddedRun>> added;
  std::vector<toolkit::LinkRefusal> refusals;
};

class Session : private SamplingHooks {
 public:
  // A run's means are gathered by the picture, not by the run.
  struct NothingGathered {};
  using Runs = toolkit::RunSession<RunSettings, NothingGathered>;

  explicit Session(SessionView& view);
  ~Session() override;

  // ---- choices and view options
  // Each call below refuses what the window could not choose (toolkit::Error
  // with the message a platform shows): an item outside its group, five
  // numbers that are no population, a bar that is not there.
  int sampleSizeItem() const { return sampleSizeItem_; }
  int repetitionItem() const { return repetitionItem_; }
  void chooseSampleSize(int item);
  void chooseRepetitions(int item);
  const Population& population() const { return population_; }
  // A new population: its chart drawn afresh; when it differs, the sample,
  // the distribution and the sample means' figures of the old one go (the
  // last run stays for Repeat and Save data).
  void setPopulation(const Population& population);
  // Bar k dragged to probability p, the others kept in proportion: the chart
  // drawn at once, even for the same shape.
  void dragBar(int k, double p);
  // The named shape the population is (its index in namedPopulations()), or -1.
  int populationShape() const;
  bool scales() const { return scales_; }
  // The scales on or off, the charts drawn again (or not, before they are first framed).
  void setScales(bool on, bool redraw = true);
  bool statistics() const { return statistics_; }
  void setStatistics(bool on) { statistics_ = on; }

  // ---- the charts
  // Fresh panels: background, axes, the population's bars (and the scales).
  void frameCharts();
  // The charts drawn again from what they show, with or without the scales.
  void redrawCharts();
  // While held, the steps of a run only note what the sample and the
  // distribution charts show, and each is drawn once when the hold ends (as
  // a page does for a frame's steps: the same pixels, drawn once instead of
  // for every step). Anything else drawn on a chart meanwhile draws what it
  // notes first, so that the order of the drawing is kept.
  void holdCharts(bool held);

  // ---- runs: begin, a sample a step, finish; or stop where it is
  void setSeeds(const toolkit::RunSeeds& seeds) { runs_.setSeeds(seeds); }
  // A run of the chosen settings on the next run's seed or a typed one: a
  // picture afresh (after a link with added runs, the first such run of the
  // link's settings takes them after it). Or Repeat: the last run's picture
  // again, every run of it in its order, with the last run's settings
  // becoming the chosen ones. False when there is nothing to repeat.
  bool begin(toolkit::RunStart start = toolkit::RunStart::Next, std::uint64_t seed = 0);
  // Whether a run can add its samples to the picture shown: no run under
  // way, the picture whole and still shown, of the chosen sample size and
  // population, and with room for another run.
  bool canAddSamples() const;
  // A run of the chosen repetitions on the next run's seed that adds its
  // samples to the picture shown; false (and nothing begins) when none can.
  bool beginAdding();
  // One sample; false once the run (with a picture given again: its last
  // run) has taken its last sample, or when none is under way.
  bool step();
  // The end of a run after its last step: the curve over the last picture,
  // the end line, and the run becomes the last run.
  void finish();
  // A run stopped by the user ends where it is, with what it has drawn.
  void stop();
  // A whole run at once: begin, every step, finish (the view paces it).
  void run(toolkit::RunStart start = toolkit::RunStart::Next, std::uint64_t seed = 0);
  // A whole run that adds its samples to the picture shown, if one can.
  void addSamples();
  bool running() const { return run_ != nullptr; }
  // Whether the run under way has taken its last sample.
  bool finished() const { return run_ && run_->finished && following_.empty(); }
  // The samples of the picture under way so far (0 without a run).
  int runSamples() const { return run_ ? before_.samples + run_->samplesDrawn : 0; }
  // The number the counter shows: the samples of the picture up to the last
  // one taken, under way or last (0: empty).
  int samplesShown() const { return samplesShown_; }
  const Runs& runs() const { return runs_; }
  std::optional<std::uint64_t> lastSeed() const { return runs_.lastSeed(); }
  // The last run's picture (none before any run).
  const std::optional<Picture>& picture() const { return lastPicture_; }

  // ---- figures and files
  // What the distribution panel shows: the class counts of its last drawing
  // and the number of samples they are shares of.
  const ClassCounts& shownClassCounts() const { return shownClassCounts_; }
  int shownSamples() const { return shownSamples_; }
  // The sample means the charts show so far.
  const MeanMoments& means() const { return means_; }
  // The statistics line: of the run under way or the last, else for the chosen sample size.
  std::string statisticsLine() const;
  // The last run's picture's data, every sample mean of all its runs, as the
  // CSV file that Save data writes (empty before any run).
  std::string lastRunCsv() const;

  // ---- links
  // Reads a link's query string; a bad or unknown parameter is refused by name.
  static Link readLink(std::string_view query);
  // The chosen settings from a link read without refusals (lang, seed, speed
  // and start are the platform's).
  void applyLink(const Link& link);
  // The link that gives the last run's picture again (before any run: the
  // chosen settings on the master seed, when there is one) in `language` at
  // `speed`.
  std::string linkToLastRun(std::string_view language, toolkit::Speed speed) const;

 private:
  // SamplingHooks
  void showSamplesDrawn(int samplesDrawn) override;
  void drawSampleChart(const Frequencies& frequencies) override;
  void drawMeanDistribution(const ClassCounts& counts, int samplesDrawn, double mean,
                            double standardError) override;
  void drawNormalCurve(double mean, double standardError) override;
  void sampleMeanTaken(double mean) override;
  void sampleEnded(int samplesDrawn) override;
  void reportEnd() override;

  // A chart to draw on now: what the hold has noted for it drawn first.
  toolkit::Canvas& canvas(Chart chart);
  void sizeChart(Chart chart, int width, int height);
  void drawHeldChart(Chart chart);
  void framePopulation(const Population& population);
  void frameSample();
  void drawDistributionPanel();
  // The engine of a run of `settings` on the source that the run session
  // has just begun; the run adds its samples to those of `before_`.
  void startRun(const RunSettings& settings);
  void endRun();

  SessionView& view_;
  int sampleSizeItem_ = 1;
  int repetitionItem_ = 1;
  Population population_ = PopulationTable;
  bool scales_ = false;
  bool statistics_ = false;

  Runs runs_;
  std::unique_ptr<SamplingRun<toolkit::UniformSource>> run_;
  // The picture of the run under way, and every sample mean of it.
  std::optional<Picture> picture_;
  DrawnMeans pictureMeans_;
  // The last run's picture and its means, however its runs ended: what
  // Repeat, the link and Save data give.
  std::optional<Picture> lastPicture_;
  DrawnMeans lastPictureMeans_;
  // The picture's means before the run under way, to which that run adds its own.
  DrawnMeans before_;
  // The runs of a picture given again that follow the run under way.
  std::vector<AddedRun> following_;
  // Between two runs of a picture given again: the end line waits for its end.
  bool holdEndLine_ = false;
  // The distribution chart shows the picture (until a new population clears it).
  bool pictureShown_ = false;
  // A link's added runs, for the first run begun with the link's settings.
  std::vector<AddedRun> linkedRuns_;
  RunSettings linkedSettings_;
  MeanMoments means_;
  int statisticsSampleSize_ = 0;  // of the run under way or last run
  int samplesShown_ = 0;
  // What the charts show: the last sample, the distribution's class counts
  // and the number of samples they are shares of, and the curve.
  Frequencies shownSample_{};
  bool sampleShown_ = false;
  ClassCounts shownClassCounts_{};
  int shownSamples_ = 0;
  double curveMean_ = 0, curveError_ = 0;
  bool curveShown_ = false;
  // The hold (holdCharts) and what it has noted: the sample chart, the
  // distribution with the curve of its mean and standard error, and a
  // curve drawn over it after that.
  bool chartsHeld_ = false;
  bool sampleHeld_ = false;
  bool distributionHeld_ = false;
  double heldMean_ = 0, heldError_ = 0;
  bool curveHeld_ = false;
};

}  // namespace meansim
