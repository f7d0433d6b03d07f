// What Save data gives after a whole run, with no window: run 1 of seed SEED
// with sample size N and R repetitions on the population P (the default one
// when not given), as the window's Save data writes it. The web page's Save
// data of the same run must be these bytes.
// Usage: meansim_run_data SEED N R [P1,P2,P3,P4,P5]
#include <cstdio>
#include <exception>
#include <string>

#include "meansim/core/batch.h"
#include "meansim/core/data_export.h"
#include "meansim/core/sampling_run.h"
#include "toolkit/core/command_line.h"
#include "toolkit/core/random.h"

namespace {
class Counted : public meansim::SamplingHooks {
 public:
  int samples = 0;
  void sampleEnded(int samplesDrawn) override { samples = samplesDrawn; }
};

template <std::size_t Size>
int choiceItem(const std::array<int, Size>& items, long long value) {
  const int item = meansim::itemOf(items, value);
  if (item < 0) throw toolkit::UsageError("not one of the choices: " + std::to_string(value));
  return item;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: meansim_run_data SEED N R [P1,P2,P3,P4,P5]\n");
    return 2;
  }
  try {
    meansim::RunRecord record;
    record.seed = toolkit::readSeed("seed", argv[1]);
    const int sizeItem = choiceItem(meansim::SampleSizes, toolkit::readWhole("n", argv[2], 1, 100, "n"));
    const int repetitionItem =
        choiceItem(meansim::RepetitionCounts, toolkit::readWhole("R", argv[3], 1, 2000, "R"));
    if (argc == 5) record.population = meansim::readPopulation(argv[4]);
    toolkit::UniformSource source = toolkit::UniformSource::forRun(record.seed);
    Counted hooks;
    meansim::SamplingRun<toolkit::UniformSource> run(source, hooks, record.population);
    run.execute(sizeItem, repetitionItem);
    record.sampleSize = run.sampleSize;
    record.repetitions = run.repetitionCount;
    record.samplesDrawn = hooks.samples;
    record.counts = run.meanClassCounts;
    const std::string csv = meansim::distributionCsv(record);
    std::fwrite(csv.data(), 1, csv.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "meansim_run_data: %s\n", e.what());
    return 2;
  }
}
