// Prints one chart of a seeded sampling run as a plain PPM picture, text
// drawn as boxes (scene::BoxText): the native and the web build must print
// the same bytes. `meansim_scenes NAME` prints the picture NAME;
// `meansim_scenes` alone lists the names, one a line.
#include <cstdio>
#include <string>
#include <vector>

#include "chart_drawing.h"
#include "meansim/sampling_run.h"
#include "scene.h"
#include "toolkit/random.h"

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

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all = names();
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
