#!/bin/sh
# The layout check refuses each include out of place in a small tree of its
# own, names the file, and passes the same tree without it.
# Usage: layout_check_test.sh SOURCE_TREE
set -u
check=$1/cmake/check_layout.cmake
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

# case FILE INCLUDE EXPECTED: a tree of one file with one include; EXPECTED
# is "refused" or "taken".
case_of() {
  file=$1 include=$2 expected=$3
  rm -rf "$tmp/tree"
  mkdir -p "$tmp/tree/$(dirname "$file")"
  printf '#include <vector>\n#include %s\nint x;\n' "$include" > "$tmp/tree/$file"
  if cmake -DROOT="$tmp/tree" -P "$check" > "$tmp/out" 2>&1; then got=taken; else got=refused; fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL $file with $include: $got, expected $expected"; failed=1
  elif [ "$got" = refused ] && ! grep -qF "$file: $include" "$tmp/out"; then
    echo "FAIL $file with $include: refused without naming it"; sed 's/^/  /' "$tmp/out"; failed=1
  else
    echo "ok $file with $include: $got"
  fi
}

case_of toolkit/core/a.h '<QString>' refused
case_of meansim/core/a.cpp '<QtCore/QObject>' refused
case_of battlesim/core/a.h '<emscripten/emscripten.h>' refused
case_of commutesim/core/a.h '"toolkit/desktop/pacing.h"' refused
case_of tests/meansim/core/a_test.cpp '<QImage>' refused
case_of meansim/desktop/a.cpp '<emscripten.h>' refused
case_of toolkit/desktop/a.cpp '"meansim/web/logo_rgba.h"' refused
case_of meansim/web/a.cpp '<QPainter>' refused
case_of toolkit/web/a.cpp '"toolkit/desktop/dialogs.h"' refused
case_of toolkit/core/a.h '"toolkit/core/random.h"' taken
case_of meansim/desktop/a.cpp '<QWidget>' taken
case_of meansim/web/a.cpp '<emscripten/emscripten.h>' taken
case_of meansim/web/a.cpp '"meansim/core/charts.h"' taken
exit $failed
