// meansim's page: the bindings of meansim's session for the page's script,
// which drives it step by step on the browser's frame clock. The page shell
// (toolkit/web) draws the charts' text through the browser and shows the
// charts, pictures 0, 1 and 2, in the page's canvases.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "meansim/web/logo_rgba.h"
#include "meansim/core/charts_summary.h"
#include "meansim/core/session.h"
#include "toolkit/core/link.h"
#include "toolkit/core/canvas.h"
#include "toolkit/web/browser.h"
#include "toolkit/web/refusals.h"
#include "toolkit/web/shown.h"

namespace {

using namespace meansim;
using toolkit::Canvas;

// The page's side of the session: the three charts on canvases of their own,
// shown by the page shell as its pictures 0, 1 and 2.
class PageView : public SessionView {
 public:
  PageView() {
    toolkit::web::showSurface(0, populationChart);
    toolkit::web::showSurface(1, sampleChart);
    toolkit::web::showSurface(2, distributionChart);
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

  toolkit::Canvas populationChart, sampleChart, distributionChart;
  const Session* session = nullptr;
  std::string statistics;
};

struct Page {
  Page() { view.session = &session; }
  PageView view;
  Session session{view};
  Link link;  // the page's link, as last read
};

Page* page = nullptr;

const char* keep(std::string s) { return toolkit::web::keepText(std::move(s)); }

using toolkit::web::guarded;

}  // namespace

// Every binding that can be refused runs through guarded: the session's
// message goes to the page's message box, not into the script as a number.
extern "C" {

// textOn: 0 draws the charts with no text at all (for comparing pixels).
EMSCRIPTEN_KEEPALIVE void pageInit(int textOn) {
  toolkit::web::useBrowser(textOn != 0);
  if (!page) page = new Page;
  page->session.frameCharts();
}

// The logo's pixels as RGBA bytes, 153 x 139, for an ImageData.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* pageLogoRgba() {
  static const std::vector<std::uint32_t> pixels = meansim_page::logoPixels();
  return toolkit::web::rgbaBytes(pixels);
}

// ---- choices and view options
EMSCRIPTEN_KEEPALIVE void pageSetScales(int on) {
  guarded([&] { page->session.setScales(on != 0); });
}
EMSCRIPTEN_KEEPALIVE void pageSetStatistics(int on) { page->session.setStatistics(on != 0); }
EMSCRIPTEN_KEEPALIVE void pageSetPopulation(double p0, double p1, double p2, double p3, double p4) {
  guarded([&] { page->session.setPopulation({p0, p1, p2, p3, p4}); });
}
// Bar k dragged to probability p, the others kept in proportion.
EMSCRIPTEN_KEEPALIVE void pageSetBar(int k, double p) {
  guarded([&] { page->session.dragBar(k, p); });
}
EMSCRIPTEN_KEEPALIVE double pagePopulationBar(int k) {
  return guarded([&] { return page->session.population().at(static_cast<std::size_t>(k)); }, -1.0);
}
// The named shape `shape` (its index in the Population menu) as the population.
EMSCRIPTEN_KEEPALIVE void pageChooseShape(int shape) {
  guarded([&] { page->session.setPopulation(namedPopulations().at(static_cast<std::size_t>(shape)).probabilities); });
}
// The index of the named shape the population is, or -1.
EMSCRIPTEN_KEEPALIVE int pagePopulationShape() { return page->session.populationShape(); }
// The sample size in force, n itself (the group's items and the Population
// menu choose it, and a link may).
EMSCRIPTEN_KEEPALIVE int pageSampleSize() {
  return SampleSizes.at(static_cast<std::size_t>(page->session.sampleSizeItem()));
}
EMSCRIPTEN_KEEPALIVE void pageChooseSampleSize(int n) {
  guarded([&] { page->session.chooseSampleSize(itemOf(SampleSizes, n)); });
}
// The repetitions' item chosen (a link may choose it).
EMSCRIPTEN_KEEPALIVE int pageRepetitionItem() { return page->session.repetitionItem(); }

// ---- runs
// A run of the chosen repetitions, begun as `how` says: 0 on the next run's
// seed, 1 on `seed` (typed; no new run number), 2 the last run's picture
// again (Repeat), 3 adding its samples to the picture shown.
EMSCRIPTEN_KEEPALIVE void pageBeginRun(int repetitionItem, int how, double seed) {
  guarded([&] {
    page->session.chooseRepetitions(repetitionItem);
    switch (how) {
      case 1: page->session.begin(toolkit::RunStart::WithSeed, static_cast<std::uint64_t>(seed)); break;
      case 2: page->session.begin(toolkit::RunStart::Repeat); break;
      case 3: page->session.beginAdding(); break;
      default: page->session.begin();
    }
  });
}
// Whether a run can add its samples to the picture shown.
EMSCRIPTEN_KEEPALIVE int pageCanAddSamples() { return page->session.canAddSamples() ? 1 : 0; }
// One sample; 0 once the run has taken its last.
EMSCRIPTEN_KEEPALIVE int pageStep() {
  return guarded([] { return page->session.step() ? 1 : 0; });
}
// A frame's steps note what the charts show; the hold's end draws it once.
EMSCRIPTEN_KEEPALIVE void pageHoldCharts(int held) {
  guarded([held] { page->session.holdCharts(held != 0); });
}
EMSCRIPTEN_KEEPALIVE void pageFinishRun() {
  guarded([] { page->session.finish(); });
}
EMSCRIPTEN_KEEPALIVE void pageStopRun() { page->session.stop(); }
EMSCRIPTEN_KEEPALIVE int pageFinished() { return page->session.finished() ? 1 : 0; }
// The number the counter shows (the picture's samples up to the last taken).
EMSCRIPTEN_KEEPALIVE int pageSamplesDrawn() { return page->session.samplesShown(); }
// The samples of the picture under way so far (0 without a run).
EMSCRIPTEN_KEEPALIVE int pageRunSamples() { return page->session.runSamples(); }

EMSCRIPTEN_KEEPALIVE int pageHasLastRun() { return page->session.runs().last() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double pageLastSeed() {
  const auto seed = page->session.lastSeed();
  return seed ? static_cast<double>(*seed) : -1;
}
// The charts in words, for a screen reader: the population, the theory for
// the sample size chosen, and the distribution of the means as shown.
EMSCRIPTEN_KEEPALIVE const char* pageChartsSummary() {
  return guarded([] {
    const Session& s = page->session;
    return keep(chartsSummary(s.population(), SampleSizes.at(static_cast<std::size_t>(s.sampleSizeItem())),
                              s.means(), s.shownClassCounts()));
  }, "");
}
// The last run's data as Save data writes it.
EMSCRIPTEN_KEEPALIVE const char* pageCsv() {
  return guarded([] { return keep(page->session.lastRunCsv()); }, "");
}

// The statistics line as last shown: the run shows it every 20 samples, at
// its end and while paused.
EMSCRIPTEN_KEEPALIVE const char* pageStatisticsLine() { return page->view.statistics.c_str(); }
// Shows it afresh (the view option turned on, a pause, the population or
// the sample size changed).
EMSCRIPTEN_KEEPALIVE const char* pageShowStatistics() {
  page->view.statisticsChanged();
  return page->view.statistics.c_str();
}

// ---- the page's link
// Reads the link's query string: its refusals, one a line,
// "parameter<TAB>allowed<TAB>repeated" (allowed empty: a parameter nobody
// knows, or one given more than once, then "repeated"). The values it gives are
// then read with pageLinkValue, and applied with pageApplyLink.
EMSCRIPTEN_KEEPALIVE const char* pageReadLink(const char* query) {
  if (!page) page = new Page;
  page->link = Session::readLink(query);
  std::string lines;
  for (const toolkit::LinkRefusal& r : page->link.refusals) lines += r.parameter + "\t" + r.allowed + "\t" + (r.repeated ? "repeated" : "") + "\n";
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
// The link's seed, sizes, population and added runs to the session.
EMSCRIPTEN_KEEPALIVE void pageApplyLink() {
  guarded([] { page->session.applyLink(page->link); });
}
// The query string of a link that gives the last run again.
EMSCRIPTEN_KEEPALIVE const char* pageLinkToLastRun(const char* language, const char* speed) {
  return guarded([&] {
    return keep(page->session.linkToLastRun(language, toolkit::speedNamed(speed).value_or(toolkit::Speed::Normal)));
  }, "");
}

}  // extern "C"
