// Writes the programs' icons as SVG for the web edition's app icons, from the
// shapes the desktop's icon set is painted from:
//   site_icons OUTDIR PROGRAM...   writes OUTDIR/PROGRAM.svg
#include <cstdio>
#include <fstream>
#include <string>

#include "packaging/icon_shapes.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: site_icons OUTDIR PROGRAM...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const icons::Icon icon = icons::iconOf(argv[i], false);
    if (icon.empty()) {
      std::fprintf(stderr, "site_icons: no icon for '%s'\n", argv[i]);
      return 2;
    }
    const std::string path = std::string(argv[1]) + "/" + argv[i] + ".svg";
    std::ofstream out(path, std::ios::binary);
    out << icons::svg(icon);
    if (!out.flush()) {
      std::fprintf(stderr, "site_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
