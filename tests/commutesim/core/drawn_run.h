#pragma once
// A seeded run drawn as the window draws it, with no window: both charts
// cleared and framed at set-up (the frame's outline at the window's client
// size), the view extras over the fresh frames when asked, the run's lines
// block by block, and the log's lines.
#include <cstdint>
#include <string>
#include <vector>

#include "commutesim/core/adaptation_run.h"
#include "commutesim/core/charts.h"
#include "toolkit/core/canvas.h"
#include "toolkit/core/random.h"

namespace drawn_run {

using namespace commutesim;

// The window's client area, where the frames' outlines end.
inline constexpr int WindowWidth = 862;
inline constexpr int WindowHeight = 407;

struct DrawnRun : RunHooks {
  DrawnRun(double level, bool extras) : level(level), extras(extras) {}

  double level;
  bool extras;
  toolkit::Canvas passengers{ChartWidth, ChartHeight};
  toolkit::Canvas preferences{ChartWidth, ChartHeight};
  std::vector<std::string> log;
  // The block sums each plot drew from and to, by block.
  struct Block {
    int iteration;
    Counts previousChoices, choices, previousPreferences, preferences;
  };
  std::vector<Block> blocks;

  void frameCharts() override {
    for (toolkit::Canvas* c : {&preferences, &passengers}) clearChart(*c);
    framePassengerChart(passengers, WindowWidth, WindowHeight);
    framePreferenceChart(preferences, WindowWidth, WindowHeight);
    if (!extras) return;
    for (toolkit::Canvas* c : {&passengers, &preferences}) drawScales(*c);
    drawCapacityLine(passengers, level);
    for (toolkit::Canvas* c : {&passengers, &preferences}) drawLegend(*c);
  }
  void plotBlock(const RunState& s) override {
    plotSegments(passengers, s.iteration, s.previousChoiceSums, s.blockChoiceSums);
    plotSegments(preferences, s.iteration, s.previousPreferenceSums, s.blockPreferenceSums);
    blocks.push_back({s.iteration, s.previousChoiceSums, s.blockChoiceSums,
                      s.previousPreferenceSums, s.blockPreferenceSums});
  }
  void logIteration(const Counts& choiceCounts, const Counts& preferenceCounts) override {
    log.push_back(logLine(choiceCounts, preferenceCounts));
  }
  void logEnd() override { log.emplace_back(EndOfJobLine); }
};

// The run on run seed `seed` at critical level `level`, drawn.
inline DrawnRun draw(double level, std::uint64_t seed, bool extras = false) {
  DrawnRun drawn(level, extras);
  toolkit::UniformSource source = toolkit::UniformSource::forRun(seed);
  AdaptationRun<toolkit::UniformSource> run(source, drawn, level);
  run.execute();
  return drawn;
}

}  // namespace drawn_run
