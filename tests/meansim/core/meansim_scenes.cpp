// Prints one chart of a seeded sampling run as a plain PPM picture, text
// drawn as boxes (scene::BoxText): the native and the web build must print
// the same bytes. `meansim_scenes NAME` prints the picture NAME;
// `meansim_scenes` alone lists the names, one a line.
// `meansim_scenes run:SEED:N:R[:notext]` prints the distribution chart after
// run 1 of master seed SEED with sample size N and R repetitions on the
// starting population, as the window shows it with no view options (with no
// text at all for `notext`, as the web page draws it with ?text=none).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/meansim/core/chart_drawing.h"
#include "meansim/core/sampling_run.h"
#include "tests/toolkit/core/scene.h"
#include "toolkit/core/random.h"

namespace {

struct Setting {
  std::uint64_t seed;
  int sampleSizeItem;
  int repetitionItem;
  meansim::Population population;
};

// Every sample size and every repetition count, several populations (one
// with an empty bar, one of a single value, whose curve is a bar).
const std::vector<Setting> settings = {
    {1, 0, 0, meansim::PopulationTable},
    {42, 1, 1, {0.2, 0.2, 0.2, 0.2, 0.2}},
    {7, 2, 2, {0.4, 0.3, 0.15, 0.1, 0.05}},
    {2026, 3, 3, {0.35, 0.1, 0, 0.2, 0.35}},
    {5, 0, 1, {0, 0, 1, 0, 0}},
    // Samples of 1, whose means are the population's values under a wide
    // curve, and of 5.
    {11, 4, 0, meansim::PopulationTable},
    {12, 6, 1, {0.35, 0.1, 0.1, 0.1, 0.35}},
};
const char* const charts[] = {"population", "sample", "distribution"};

std::vector<std::string> names() {
  std::vector<std::string> list;
  for (std::size_t s = 1; s <= settings.size(); ++s)
    for (const char* chart : charts)
      for (const char* scales : {"", "-scales"})
        list.push_back("run" + std::to_string(s) + "-" + chart + scales);
  return list;
}

// The item of `value` in `items`, or -1.
template <class Items>
int itemOf(const Items& items, const std::string& value) {
  const auto it = std::find_if(items.begin(), items.end(),
                               [&](int v) { return std::to_string(v) == value; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// run:SEED:N:R[:notext]
int printRun(const std::string& runText) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = runText.find(':', start);
    parts.push_back(runText.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  const bool noText = parts.size() == 5 && parts[4] == "notext";
  const int sizeItem = parts.size() >= 4 ? itemOf(meansim::SampleSizes, parts[2]) : -1;
  const int repetitionItem = parts.size() >= 4 ? itemOf(meansim::RepetitionCounts, parts[3]) : -1;
  const bool seedOk = parts.size() >= 2 && !parts[1].empty() && parts[1].size() <= 15 &&
                      parts[1].find_first_not_of("0123456789") == std::string::npos;
  if ((parts.size() != 4 && !noText) || !seedOk || sizeItem < 0 || repetitionItem < 0) {
    std::fprintf(stderr, "meansim_scenes: give run:SEED:N:R[:notext] (N 1|2|5|10|30|50|100, R 100|500|1000|2000), not \"%s\"\n",
                 runText.c_str());
    return 2;
  }
  static const scene::BoxText boxes;
  toolkit::setTextRenderer(noText ? nullptr : &boxes);
  const toolkit::RunSeeds seeds(std::stoull(parts[1]));
  meansim_test::ChartDrawing drawing(meansim::PopulationTable, false);
  toolkit::UniformSource source = toolkit::UniformSource::forRun(seeds.seedOfRun(1));
  meansim::SamplingRun<toolkit::UniformSource> run(source, drawing);
  run.execute(sizeItem, repetitionItem);
  return scene::printPicture(drawing.distributionChart);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all = names();
  if (argc >= 2 && std::string(argv[1]).rfind("run:", 0) == 0) return printRun(argv[1]);
  if (argc < 2) {
    for (const std::string& name : all) std::printf("%s\n", name.c_str());
    return 0;
  }
  const std::string wanted = argv[1];
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] != wanted) continue;
    static const scene::BoxText boxes;
    toolkit::setTextRenderer(&boxes);
    const Setting& s = settings[i / 6];
    const int chart = static_cast<int>(i % 6 / 2);
    meansim_test::ChartDrawing drawing(s.population, i % 2 == 1);
    toolkit::UniformSource source = toolkit::UniformSource::forRun(s.seed);
    meansim::SamplingRun<toolkit::UniformSource> run(source, drawing, s.population);
    run.execute(s.sampleSizeItem, s.repetitionItem);
    return scene::printPicture(chart == 0   ? drawing.populationChart
                               : chart == 1 ? drawing.sampleChart
                                            : drawing.distributionChart);
  }
  std::fprintf(stderr, "meansim_scenes: no picture named \"%s\"\n", wanted.c_str());
  return 2;
}
