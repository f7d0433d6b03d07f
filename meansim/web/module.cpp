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
#include "meansim/core/session.h"
#include "toolkit/core/link.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/random.h"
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
using toolkit::Canvas;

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

// The page's side of the session: the three charts on canvases of their own,
// each with a flag for whether it changed since the page last took its pixels.
class PageView : public SessionView {
 public:
  PageView() {
    Canvas* charts[] = {&populationChart, &sampleChart, &distributionChart};
    for (int i = 0; i < 3; ++i) charts[i]->onChange = [this, i](const toolkit::Rect&) { changed[i] = true; };
  }
  toolkit::Canvas& chartCanvas(Chart chart) override {
    return chart == Chart::Population ? populationChart
           : chart == Chart::Sample   ? sampleChart
                                      : distributionChart;
  }
  void sizeChart(Chart chart, int width, int height) override {
    toolkit::Canvas& c = chartCanvas(chart);
    if (c.width() != width || c.height() != height) c.setSize(width, height);
  }

  // The statistics line as last shown: a run shows it every 20 samples, at
  // its end and while paused.
  void statisticsChanged() override { statistics = session->statisticsLine(); }
  void reportEnd() override { reportedEnd = true; }

  toolkit::Canvas populationChart, sampleChart, distributionChart;
  bool changed[3] = {true, true, true};
  const Session* session = nullptr;
  std::string statistics;
  bool reportedEnd = false;
};

struct Page {
  Page() { view.session = &session; }
  PageView view;
  Session session{view};
  Link link;  // the page's link, as last read
};

Page* page = nullptr;
BrowserText browserText;
std::vector<std::uint8_t> rgbaBuffer;
std::string textResult;

toolkit::Canvas& chart(int which) { return page->view.chartCanvas(static_cast<Chart>(which)); }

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
  page->session.frameCharts();
}

// A master seed (0 .. 999 999 999 999 999, exact in a double): run k of the page is run k of S.
EMSCRIPTEN_KEEPALIVE void pageSetMasterSeed(double seed) {
  page->session.setSeeds(toolkit::RunSeeds(static_cast<std::uint64_t>(seed)));
}

EMSCRIPTEN_KEEPALIVE int pageChartWidth(int which) { return chart(which).width(); }
EMSCRIPTEN_KEEPALIVE int pageChartHeight(int which) { return chart(which).height(); }
// The chart's pixels as RGBA bytes, for an ImageData.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* pageChartRgba(int which) {
  const toolkit::Canvas& c = chart(which);
  page->view.changed[which] = false;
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
EMSCRIPTEN_KEEPALIVE int pageChartChanged(int which) { return page->view.changed[which] ? 1 : 0; }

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

// ---- choices and view options
EMSCRIPTEN_KEEPALIVE void pageSetScales(int on) { page->session.setScales(on != 0); }
EMSCRIPTEN_KEEPALIVE void pageSetStatistics(int on) { page->session.setStatistics(on != 0); }
EMSCRIPTEN_KEEPALIVE void pageSetPopulation(double p0, double p1, double p2, double p3, double p4) {
  page->session.setPopulation({p0, p1, p2, p3, p4});
}
// Bar k dragged to probability p, the others kept in proportion.
EMSCRIPTEN_KEEPALIVE void pageSetBar(int k, double p) { page->session.dragBar(k, p); }
EMSCRIPTEN_KEEPALIVE double pagePopulationBar(int k) {
  return page->session.population().at(static_cast<std::size_t>(k));
}
// The index of the named shape the population is, or -1.
EMSCRIPTEN_KEEPALIVE int pagePopulationShape() { return page->session.populationShape(); }
// The items chosen in the two groups (a link may choose them).
EMSCRIPTEN_KEEPALIVE int pageSampleSizeItem() { return page->session.sampleSizeItem(); }
EMSCRIPTEN_KEEPALIVE int pageRepetitionItem() { return page->session.repetitionItem(); }

// ---- runs
// A run on the chosen items: the next run's seed (seed < 0), or the given one
// (a repeat or a typed seed, which take no new run number).
EMSCRIPTEN_KEEPALIVE void pageBeginRun(int sizeItem, int repetitionItem, double seed, int /*repeat*/) {
  page->session.chooseSampleSize(sizeItem);
  page->session.chooseRepetitions(repetitionItem);
  page->view.reportedEnd = false;
  if (seed < 0) page->session.begin();
  else page->session.begin(toolkit::RunStart::WithSeed, static_cast<std::uint64_t>(seed));
}
// One sample; 0 once the run has taken its last.
EMSCRIPTEN_KEEPALIVE int pageStep() { return page->session.step() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void pageFinishRun() { page->session.finish(); }
EMSCRIPTEN_KEEPALIVE void pageStopRun() { page->session.stop(); }
EMSCRIPTEN_KEEPALIVE int pageRunning() { return page->session.running() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int pageFinished() { return page->session.finished() ? 1 : 0; }
// The number the counter shows (the last sample taken, of this run or the last).
EMSCRIPTEN_KEEPALIVE int pageSamplesDrawn() { return page->session.samplesShown(); }
// The samples the run in progress has taken (0 without one).
EMSCRIPTEN_KEEPALIVE int pageRunSamples() { return page->session.runSamples(); }

EMSCRIPTEN_KEEPALIVE int pageHasLastRun() { return page->session.runs().last() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double pageLastSeed() {
  const auto seed = page->session.lastSeed();
  return seed ? static_cast<double>(*seed) : -1;
}
EMSCRIPTEN_KEEPALIVE int pageLastSizeItem() {
  const auto& last = page->session.runs().last();
  return last ? last->settings.sampleSizeItem : -1;
}
EMSCRIPTEN_KEEPALIVE int pageLastRepetitionItem() {
  const auto& last = page->session.runs().last();
  return last ? last->settings.repetitionItem : -1;
}
EMSCRIPTEN_KEEPALIVE double pageLastPopulationBar(int k) {
  const auto& last = page->session.runs().last();
  return last ? last->settings.population.at(static_cast<std::size_t>(k)) : -1;
}
EMSCRIPTEN_KEEPALIVE int pageMeansCount() { return page->session.means().count(); }
EMSCRIPTEN_KEEPALIVE double pageMeansMean() { return page->session.means().mean(); }
EMSCRIPTEN_KEEPALIVE double pageMeansSd() { return page->session.means().sd(); }
EMSCRIPTEN_KEEPALIVE int pageRunsBegun() { return page->session.runs().runsBegun(); }
// The last run's data as Save data writes it.
EMSCRIPTEN_KEEPALIVE const char* pageCsv() { return keep(page->session.lastRunCsv()); }

// The statistics line as last shown: the run shows it every 20 samples, at
// its end and while paused.
EMSCRIPTEN_KEEPALIVE const char* pageStatisticsLine() { return page->view.statistics.c_str(); }
// Shows it afresh (the view option turned on, a pause, the population changed).
EMSCRIPTEN_KEEPALIVE const char* pageShowStatistics(int sizeItem) {
  page->session.chooseSampleSize(sizeItem);
  page->view.statisticsChanged();
  return page->view.statistics.c_str();
}

// ---- the page's link
// Reads the link's query string: its refusals, one a line, "parameter<TAB>allowed"
// (nothing after the tab: a parameter nobody knows). The values it gives are
// then read with pageLinkValue, and applied with pageApplyLink.
EMSCRIPTEN_KEEPALIVE const char* pageReadLink(const char* query) {
  if (!page) page = new Page;
  page->link = Session::readLink(query);
  std::string lines;
  for (const toolkit::LinkRefusal& r : page->link.refusals) lines += r.parameter + "\t" + r.allowed + "\n";
  return keep(lines);
}
// A value the link gives, as text ("" when it has none): lang, speed, start,
// stats, scales ("1" or "0") and text ("none").
EMSCRIPTEN_KEEPALIVE const char* pageLinkValue(const char* name) {
  const Link& l = page->link;
  const std::string n(name);
  auto flag = [](const std::optional<bool>& f) { return f ? std::string(*f ? "1" : "0") : std::string(); };
  if (n == "lang") return keep(l.common.lang.value_or(""));
  if (n == "speed") return keep(l.common.speed ? std::string(toolkit::speedName(*l.common.speed)) : "");
  if (n == "start") return keep(flag(l.common.start));
  if (n == "stats") return keep(flag(l.statistics));
  if (n == "scales") return keep(flag(l.scales));
  if (n == "text") return keep(l.noText ? "none" : "");
  return keep("");
}
// The link's seed, sizes and population to the session.
EMSCRIPTEN_KEEPALIVE void pageApplyLink() { page->session.applyLink(page->link); }
// The query string of a link that gives the last run again.
EMSCRIPTEN_KEEPALIVE const char* pageLinkToLastRun(const char* language, const char* speed) {
  return keep(page->session.linkToLastRun(language, toolkit::speedNamed(speed).value_or(toolkit::Speed::Normal)));
}

}  // extern "C"
