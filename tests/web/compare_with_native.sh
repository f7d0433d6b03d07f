#!/bin/sh
# Compares what the web build's programs print with the native build's, byte
# for byte: the same core must give the same bytes on both.
# Usage: tests/web/compare_with_native.sh NATIVE_BUILD WEB_BUILD
set -eu
native=$1
web=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
compare() {  # name, then the program and its arguments
  name=$1
  shift
  "$native/bin/$1" "$@" > "$tmp/native" || { echo "FAIL $name: the native program failed"; failed=1; return; }
  node --no-experimental-fetch "$web/bin/$1.js" "$@" > "$tmp/web" ||
    { echo "FAIL $name: the web program failed"; failed=1; return; }
  if cmp -s "$tmp/native" "$tmp/web"; then
    echo "same $name ($(wc -c < "$tmp/native") bytes)"
  else
    echo "FAIL $name: the web build printed other bytes than the native one"
    failed=1
  fi
}
compare "surface picture" surface_scene
exit $failed
