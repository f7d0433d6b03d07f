// Prints one picture of the battle board as a plain PPM image, text drawn as
// boxes (scene::BoxText): a seeded battle fought on the board to its end,
// with the chart's theory, scales and forecast where the scene asks for them.
// The native and the web build must print the same bytes.
// Usage: battlesim_scenes SCENE (without one, the scenes' names are listed)
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "battlesim/core/battle.h"
#include "battlesim/core/battlefield.h"
#include "battlesim/core/theory.h"
#include "tests/toolkit/core/scene.h"
#include "toolkit/core/random.h"

using namespace battlesim;

namespace {

struct Scene {
  const char* name;
  int left, right;
  double pLeft, pRight;
  bool slowDown;
  std::uint64_t seed;
  bool theory;  // the square law, the forecast and the scales on the chart
};

const Scene scenes[] = {
    {"board-defaults", 100, 50, 0.1, 0.1, true, 7, false},
    {"board-even", 60, 60, 0.2, 0.2, false, 3, false},
    {"board-long", 100, 100, 0.02, 0.03, true, 11, false},
    {"board-one-against-many", 1, 100, 1, 0.01, false, 1, false},
    {"theory-defaults", 100, 50, 0.1, 0.1, true, 7, true},
    {"theory-uneven-aim", 40, 80, 0.5, 0.1, false, 5, true},
};

// The board as the window shows it: the hooks draw on the battlefield, and
// on a fresh board the chart's extras come first (the forecast as if it were
// ready before the first shot).
class SceneHooks : public BattlefieldHooks {
 public:
  SceneHooks(Battlefield& field, const RunParameters& parameters, const Scene& scene)
      : BattlefieldHooks(field), field_(field), parameters_(parameters), scene_(scene) {}
  void drawBoard() override {
    BattlefieldHooks::drawBoard();
    if (!scene_.theory) return;
    toolkit::Canvas& canvas = field_.canvas();
    const toolkit::KeepDrawingState keep(canvas);
    drawChartScales(canvas);
    drawSquareLaw(canvas, squareLaw(parameters_, ChartRounds));
    drawForecast(canvas, forecastBattles(parameters_, scene_.seed));
  }

 private:
  Battlefield& field_;
  const RunParameters& parameters_;
  const Scene& scene_;
};

}  // namespace

int main(int argc, char** argv) {
  const Scene* chosen = nullptr;
  for (const Scene& s : scenes)
    if (argc == 2 && std::strcmp(argv[1], s.name) == 0) chosen = &s;
  if (!chosen) {
    std::fprintf(stderr, "Usage: battlesim_scenes SCENE, one of:\n");
    for (const Scene& s : scenes) std::fprintf(stderr, "  %s\n", s.name);
    return 2;
  }
  static const scene::BoxText boxes;
  toolkit::setTextRenderer(&boxes);

  constexpr int Width = 1000, Height = 760;  // as large as the window it stands for
  toolkit::Canvas canvas(Width, Height, toolkit::clWindow);
  RunParameters parameters;
  parameters.initialStrength = {{chosen->left, chosen->right}};
  parameters.hitProbability = {{chosen->pLeft, chosen->pRight}};
  parameters.slowDown = chosen->slowDown;
  Battlefield field(
      canvas, parameters, [] { return toolkit::Size{Width, Height}; },
      [](std::chrono::milliseconds) {});
  field.startBursts(chosen->seed);
  SceneHooks hooks(field, parameters, *chosen);
  toolkit::UniformSource source = toolkit::UniformSource::forRun(chosen->seed);
  Battle<toolkit::UniformSource> battle(source, parameters, hooks);
  battle.start();
  return scene::printPicture(canvas);
}
