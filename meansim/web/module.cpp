// meansim's page: the core's sampling run and charts, driven step by step by
// the page's script on the browser's frame clock. Text on the charts is drawn
// by the browser (a 2D canvas) onto the core's surfaces; the script shows the
// surfaces' pixels in the page's canvases.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meansim/web/logo_rgba.h"
#include "meansim/core/chart_scales.h"
#include "meansim/core/charts.h"
#include "meansim/core/data_export.h"
#include "meansim/core/population.h"
#include "meansim/core/sampling_run.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/random.h"
#include "toolkit/core/run_history.h"
#include "toolkit/core/translate.h"

// The browser's side of text and translation, in the page's script
// (window.meansimText and window.meansimTranslate).
EM_JS(int, browserTextWidth, (const char* text, const char* font), {
  return meansimText.width(UTF8ToString(text), UTF8ToString(font));
});
EM_JS(int, browserTextHeight, (const char* font), {
  return meansimText.height(UTF8ToString(font));
});
EM_JS(void, browserDrawText,
      (std::uint32_t* pixels, int width, int height, int x, int y, const char* text,
       const char* font, int rgb),
      {
        meansimText.draw(HEAPU32, pixels >> 2, width, height, x, y, UTF8ToString(text), UTF8ToString(font), rgb);
      });
EM_JS(char*, browserTranslate, (const char* context, const char* text), {
  const t = meansimTranslate(UTF8ToString(context), UTF8ToString(text));
  const size = lengthBytesUTF8(t) + 1;
  const p = _malloc(size);
  stringToUTF8(t, p, size);
  return p;
});

namespace {

using namespace meansim;

// A CSS font for a canvas font.
std::string cssFont(const toolkit::Font& font) {
  return std::string(font.bold ? "bold " : "") + std::to_string(font.pixelHeight) + "px \"" +
         font.name + "\"";
}

class BrowserText : public toolkit::TextRenderer {
 public:
  toolkit::Size extent(std::string_view text, const toolkit::Font& font) const override {
    const std::string t(text), f = cssFont(font);
    return {browserTextWidth(t.c_str(), f.c_str()), browserTextHeight(f.c_str())};
  }
  void drawGlyphs(toolkit::Surface& surface, int x, int y, std::string_view text,
                  const toolkit::Font& font) const override {
    const std::string t(text), f = cssFont(font);
    const toolkit::TColor c = toolkit::resolve(font.color);
    // 0x00BBGGRR to 0xRRGGBB
    const int rgb = static_cast<int>((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
    browserDrawText(surface.writablePixels(), surface.width(), surface.height(), x, y, t.c_str(),
                    f.c_str(), rgb);
  }
};

std::string translateInBrowser(const char* context, const char* text) {
  char* p = browserTranslate(context, text);
  std::string s(p);
  std::free(p);
  return s;
}

struct RunSettings {
  int sampleSizeItem = 1;
  int repetitionItem = 1;
  Population population = PopulationTable;
};

struct MeanCounts {
  ClassCounts counts{};
  int samples = 0;
};

// The window's state as the desktop keeps it: the three charts, the
// population, the view options, the run in progress and the last run.
class Page : public SamplingHooks {
 public:
  Page() {
    populationChart.setSize(BarChartSize.width, BarChartSize.height);
    sampleChart.setSize(BarChartSize.width, BarChartSize.height);
    distributionChart.setSize(DistributionChartSize.width, DistributionChartSize.height);
    populationChart.onChange = [this](const toolkit::Rect&) { changed[0] = true; };
    sampleChart.onChange = [this](const toolkit::Rect&) { changed[1] = true; };
    distributionChart.onChange = [this](const toolkit::Rect&) { changed[2] = true; };
  }

  toolkit::Canvas populationChart, sampleChart, distributionChart;
  // Whether each chart has been drawn on since the page last took its pixels.
  bool changed[3] = {true, true, true};
  Population population = PopulationTable;
  bool scales = false;
  toolkit::RunHistory<RunSettings> runs;
  std::string statistics;
  int samplesShownInCounter = 0;

  void frameCharts() {
    framePopulationChart(populationChart, population);
    frameSampleChart(sampleChart);
    frameDistributionChart(distributionChart);
    if (scales) {
      drawBarScales(populationChart, population);
      drawDistributionScales(distributionChart);
    }
  }

  void redrawCharts() {
    framePopulationChart(populationChart, population);
    if (scales) drawBarScales(populationChart, population);
    frameSampleChart(sampleChart);
    if (sampleShown_) {
      plotSample(sampleChart, shownSample_);
      if (scales) drawBarScales(sampleChart, shownSample_);
    }
    drawDistributionPanel();
  }

  void setPopulation(const Population& p) {
    const bool changed = p != population;
    population = p;
    if (changed) {
      framePopulationChart(populationChart, population);
      if (scales) drawBarScales(populationChart, population);
      // The last run stays for Repeat and Save data.
      means_ = {};
      statisticsSampleSize_ = 0;
      shownClassCounts_ = {};
      shownSamples_ = 0;
      sampleShown_ = false;
      curveShown_ = false;
      samplesShownInCounter = 0;
      frameSampleChart(sampleChart);
      drawDistributionPanel();
    }
  }

  // The start of a run: the next run's seed, or a given one (a repeat, a typed seed).
  void beginRun(const RunSettings& settings, std::optional<std::uint64_t> seed, bool repeat) {
    settings_ = settings;
    repeat_ = repeat;
    source_ = toolkit::UniformSource::forRun(seed ? *seed : runs.seeds().seedOfRun(
                                                              static_cast<std::uint64_t>(runs.runsBegun()) + 1));
    shownClassCounts_ = {};
    shownSamples_ = 0;
    means_ = {};
    runMeans_ = {};
    statisticsSampleSize_ = SampleSizes.at(static_cast<std::size_t>(settings.sampleSizeItem));
    run_ = std::make_unique<SamplingRun<toolkit::UniformSource>>(*source_, *this, settings.population);
    ended_ = false;
    run_->prepareRun(settings.sampleSizeItem, settings.repetitionItem);
  }

  // One step of the run, as the run's loop takes it; false once no step is left.
  bool step() {
    if (!run_ || run_->finished) return false;
    SamplingRun<toolkit::UniformSource>& run = *run_;
    run.sampleMean = run.takeSample();
    run.classifyMean(run.sampleMean);
    sampleMeanTaken(run.sampleMean);
    if (run.samplesDrawn % 20 == 0)
      drawMeanDistribution(run.meanClassCounts, run.samplesDrawn, run.populationMean,
                           run.standardError);
    run.checkFinished();
    return true;
  }

  // The end of the run after its last step: the curve over the last picture.
  void finishRun() {
    if (!run_) return;
    drawNormalCurve(run_->populationMean, run_->standardError);
    run_->reportEnd();
    closeRun();
  }

  // A run stopped by the user ends where it is, with what it has drawn.
  void stopRun() { closeRun(); }

  bool running() const { return run_ != nullptr; }
  bool finished() const { return run_ && run_->finished; }
  int samplesDrawn() const { return run_ ? run_->samplesDrawn : samplesShownInCounter; }

  void showStatistics() {
    const int n = statisticsSampleSize_ > 0 ? statisticsSampleSize_
                                           : SampleSizes.at(static_cast<std::size_t>(sizeItem));
    statistics = statisticsText(population, n, means_);
  }
  int sizeItem = 1;  // the sample-size group's item, for the statistics line between runs

  std::string lastRunCsv() const {
    const auto& last = runs.last();
    if (!last) return {};
    RunRecord record;
    record.seed = last->seed;
    record.sampleSize = SampleSizes.at(static_cast<std::size_t>(last->settings.sampleSizeItem));
    record.repetitions = RepetitionCounts.at(static_cast<std::size_t>(last->settings.repetitionItem));
    record.samplesDrawn = lastRunMeans_.samples;
    record.counts = lastRunMeans_.counts;
    record.population = last->settings.population;
    return distributionCsv(record);
  }

  // SamplingHooks
  void showSamplesDrawn(int samplesDrawn) override { samplesShownInCounter = samplesDrawn; }
  void drawSampleChart(const Frequencies& frequencies) override {
    plotSample(sampleChart, frequencies);
    shownSample_ = frequencies;
    sampleShown_ = true;
    if (scales) drawBarScales(sampleChart, frequencies);
  }
  void drawMeanDistribution(const ClassCounts& counts, int samplesDrawn, double mean,
                            double standardError) override {
    shownClassCounts_ = counts;
    shownSamples_ = samplesDrawn;
    curveMean_ = mean;
    curveError_ = standardError;
    curveShown_ = true;
    if (scales) drawDistributionPanel();
    else plotMeanDistribution(distributionChart, counts, samplesDrawn, mean, standardError);
    showStatistics();
  }
  void drawNormalCurve(double mean, double standardError) override {
    curveMean_ = mean;
    curveError_ = standardError;
    curveShown_ = true;
    if (scales) drawDistributionPanel();
    else plotNormalCurve(distributionChart, mean, standardError);
  }
  void sampleMeanTaken(double mean) override {
    means_.add(mean);
    ++runMeans_.counts[static_cast<std::size_t>(meanClass(mean) - 1)];
    ++runMeans_.samples;
  }
  void reportEnd() override { ended_ = true; }
  bool reportedEnd() const { return ended_; }
  // The sample means the charts show so far.
  const MeanMoments& means() const { return means_; }

 private:
  void closeRun() {
    runs.recordIfBegun(*source_, settings_, repeat_);
    if (source_->runsStarted() > 0) lastRunMeans_ = runMeans_;
    showStatistics();
    run_.reset();
  }

  void drawDistributionPanel() {
    frameDistributionChart(distributionChart);
    if (shownSamples_ > 0)
      plotMeanDistribution(distributionChart, shownClassCounts_, shownSamples_, curveMean_,
                           curveError_);
    else if (curveShown_)
      plotNormalCurve(distributionChart, curveMean_, curveError_);
    if (scales) drawDistributionScales(distributionChart);
  }

  RunSettings settings_;
  bool repeat_ = false;
  std::optional<toolkit::UniformSource> source_;
  std::unique_ptr<SamplingRun<toolkit::UniformSource>> run_;
  bool ended_ = false;
  MeanMoments means_;
  MeanCounts runMeans_, lastRunMeans_;
  int statisticsSampleSize_ = 0;
  ClassCounts shownClassCounts_{};
  int shownSamples_ = 0;
  Frequencies shownSample_{};
  bool sampleShown_ = false;
  double curveMean_ = 0, curveError_ = 0;
  bool curveShown_ = false;
};

Page* page = nullptr;
BrowserText browserText;
std::vector<std::uint8_t> rgbaBuffer;
std::string textResult;

toolkit::Canvas& chart(int which) {
  return which == 0 ? page->populationChart : which == 1 ? page->sampleChart : page->distributionChart;
}

const char* keep(std::string s) {
  textResult = std::move(s);
  return textResult.c_str();
}

}  // namespace

extern "C" {

// textOn: 0 draws the charts with no text at all (for comparing pixels).
EMSCRIPTEN_KEEPALIVE void pageInit(int textOn) {
  toolkit::setTranslator(&translateInBrowser);
  toolkit::setTextRenderer(textOn ? &browserText : nullptr);
  if (!page) page = new Page;
  page->frameCharts();
}

// A master seed (0 .. 999 999 999 999 999, exact in a double): run k of the page is run k of S.
EMSCRIPTEN_KEEPALIVE void pageSetMasterSeed(double seed) {
  page->runs.setSeeds(toolkit::RunSeeds(static_cast<std::uint64_t>(seed)));
}

EMSCRIPTEN_KEEPALIVE int pageChartWidth(int which) { return chart(which).width(); }
EMSCRIPTEN_KEEPALIVE int pageChartHeight(int which) { return chart(which).height(); }
// The chart's pixels as RGBA bytes, for an ImageData.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* pageChartRgba(int which) {
  const toolkit::Canvas& c = chart(which);
  page->changed[which] = false;
  const std::size_t n = static_cast<std::size_t>(c.width() * c.height());
  rgbaBuffer.resize(n * 4);
  const std::uint32_t* p = c.pixels();  // 0xFFRRGGBB
  std::uint8_t* out = rgbaBuffer.data();
  for (std::size_t i = 0; i < n; ++i, out += 4) {
    out[0] = static_cast<std::uint8_t>(p[i] >> 16);
    out[1] = static_cast<std::uint8_t>(p[i] >> 8);
    out[2] = static_cast<std::uint8_t>(p[i]);
    out[3] = 255;
  }
  return rgbaBuffer.data();
}
// Whether the chart has been drawn on since its pixels were last taken.
EMSCRIPTEN_KEEPALIVE int pageChartChanged(int which) { return page->changed[which] ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const std::uint8_t* pageLogoRgba() {
  static std::vector<std::uint8_t> rgba;
  if (rgba.empty()) {
    for (std::uint32_t p : meansim_page::logoPixels()) {
      rgba.push_back(static_cast<std::uint8_t>(p >> 16));
      rgba.push_back(static_cast<std::uint8_t>(p >> 8));
      rgba.push_back(static_cast<std::uint8_t>(p));
      rgba.push_back(255);
    }
  }
  return rgba.data();
}

EMSCRIPTEN_KEEPALIVE void pageSetScales(int on) {
  page->scales = on != 0;
  page->redrawCharts();
}

EMSCRIPTEN_KEEPALIVE void pageSetPopulation(double p0, double p1, double p2, double p3, double p4) {
  page->setPopulation({p0, p1, p2, p3, p4});
  page->showStatistics();
}
// Bar k dragged to probability p, the others kept in proportion.
EMSCRIPTEN_KEEPALIVE void pageSetBar(int k, double p) {
  const Population changed = withBar(page->population, k, p);
  framePopulationChart(page->populationChart, changed);
  if (page->scales) drawBarScales(page->populationChart, changed);
  page->setPopulation(changed);
  page->showStatistics();
}
EMSCRIPTEN_KEEPALIVE double pagePopulationBar(int k) {
  return page->population.at(static_cast<std::size_t>(k));
}
// The index of the named shape the population is, or -1.
EMSCRIPTEN_KEEPALIVE int pagePopulationShape() {
  const auto& shapes = namedPopulations();
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].probabilities == page->population) return static_cast<int>(i);
  return -1;
}
EMSCRIPTEN_KEEPALIVE int pageIsPopulation(double p0, double p1, double p2, double p3, double p4) {
  return isPopulation({p0, p1, p2, p3, p4}, 1e-6);
}

// A run on the chosen items: the next run's seed (seed < 0), or the given one.
EMSCRIPTEN_KEEPALIVE void pageBeginRun(int sizeItem, int repetitionItem, double seed, int repeat) {
  std::optional<std::uint64_t> s;
  if (seed >= 0) s = static_cast<std::uint64_t>(seed);
  page->beginRun({sizeItem, repetitionItem, page->population}, s, repeat != 0);
}
EMSCRIPTEN_KEEPALIVE int pageStep() { return page->step() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void pageFinishRun() { page->finishRun(); }
EMSCRIPTEN_KEEPALIVE void pageStopRun() { page->stopRun(); }
EMSCRIPTEN_KEEPALIVE int pageRunning() { return page->running() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int pageFinished() { return page->finished() ? 1 : 0; }
// The number the counter shows (the last sample taken, of this run or the last).
EMSCRIPTEN_KEEPALIVE int pageSamplesDrawn() { return page->samplesShownInCounter; }
// The samples the run in progress has taken (0 without one).
EMSCRIPTEN_KEEPALIVE int pageRunSamples() { return page->running() ? page->samplesDrawn() : 0; }

EMSCRIPTEN_KEEPALIVE int pageHasLastRun() { return page->runs.last() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double pageLastSeed() {
  return page->runs.last() ? static_cast<double>(page->runs.last()->seed) : -1;
}
EMSCRIPTEN_KEEPALIVE int pageLastSizeItem() {
  return page->runs.last() ? page->runs.last()->settings.sampleSizeItem : -1;
}
EMSCRIPTEN_KEEPALIVE int pageLastRepetitionItem() {
  return page->runs.last() ? page->runs.last()->settings.repetitionItem : -1;
}
EMSCRIPTEN_KEEPALIVE double pageLastPopulationBar(int k) {
  return page->runs.last() ? page->runs.last()->settings.population.at(static_cast<std::size_t>(k)) : -1;
}
EMSCRIPTEN_KEEPALIVE int pageMeansCount() { return page->means().count(); }
EMSCRIPTEN_KEEPALIVE double pageMeansMean() { return page->means().mean(); }
EMSCRIPTEN_KEEPALIVE double pageMeansSd() { return page->means().sd(); }
EMSCRIPTEN_KEEPALIVE int pageRunsBegun() { return page->runs.runsBegun(); }
EMSCRIPTEN_KEEPALIVE const char* pageCsv() { return keep(page->lastRunCsv()); }

// The statistics line as last shown: the run shows it every 20 samples, at
// its end and while paused.
EMSCRIPTEN_KEEPALIVE const char* pageStatisticsLine() { return page->statistics.c_str(); }
// Shows it afresh (the view option turned on, a pause, the population changed).
EMSCRIPTEN_KEEPALIVE const char* pageShowStatistics(int sizeItem) {
  page->sizeItem = sizeItem;
  page->showStatistics();
  return page->statistics.c_str();
}

}  // extern "C"
