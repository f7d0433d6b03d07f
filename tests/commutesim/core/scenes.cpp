// Prints what a seeded run of the core draws and writes, as the window would
// show it, with the text of the scenes (scene::BoxText): a chart as a plain
// PPM image, or the log's lines. The native and the web build must print the
// same bytes. The argument names what to print (without one, the list).
#include <cstdio>
#include <string>
#include <vector>

#include "tests/commutesim/core/drawn_run.h"
#include "tests/toolkit/core/scene.h"

namespace {

// The run seed of every scene: the run, not the seed, changes with the level.
constexpr std::uint64_t SceneSeed = 7;
const char* const Levels[] = {"0.1", "0.2", "0.3", "0.4"};

std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  for (const char* level : Levels)
    for (const char* what : {"passengers-", "preferences-", "log-"})
      names.push_back(what + std::string(level));
  // The view extras (legend, capacity line, scales) over a run at 0.3.
  names.push_back("passengers-extras");
  names.push_back("preferences-extras");
  return names;
}

int printScene(const std::string& name) {
  const bool extras = name.ends_with("-extras");
  double level = 0.3;
  for (std::size_t i = 0; i < std::size(Levels); ++i)
    if (name.ends_with(std::string("-") + Levels[i])) level = commutesim::CriticalLevels[i];
  const drawn_run::DrawnRun run = drawn_run::draw(level, SceneSeed, extras);
  if (name.starts_with("passengers-")) return scene::printPicture(run.passengers);
  if (name.starts_with("preferences-")) return scene::printPicture(run.preferences);
  for (const std::string& line : run.log) std::printf("%s\n", line.c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> names = sceneNames();
  if (argc == 2)
    for (const std::string& name : names)
      if (name == argv[1]) {
        static const scene::BoxText boxText;
        toolkit::setTextRenderer(&boxText);
        return printScene(name);
      }
  std::fprintf(stderr, "usage: commutesim_scenes SCENE, SCENE one of:\n");
  for (const std::string& name : names) std::fprintf(stderr, "  %s\n", name.c_str());
  return 2;
}
