#!/bin/sh
# Compares what the web build's programs print with the native build's, byte
# for byte: the same core must give the same bytes on both. The cases are in
# tests/<program>/web/native_cases.sh, one file per program.
# Usage: tests/toolkit/web/compare_with_native.sh NATIVE_BUILD WEB_BUILD
set -eu
native=$1
web=$2
tests=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
cases=0

# same_output NAME NATIVE_PROGRAM WEB_PROGRAM [ARGUMENT...]: the native
# program and the web one, given the same arguments, must write the same
# standard output and standard error and end with the same status.
same_output() {
  name=$1 native_program=$2 web_program=$3
  shift 3
  cases=$((cases + 1))
  status=0
  "$native/bin/$native_program" "$@" > "$tmp/native.out" 2> "$tmp/native.err" || status=$?
  web_status=0
  node "$web/bin/$web_program.js" "$@" > "$tmp/web.out" 2> "$tmp/web.err" ||
    web_status=$?
  if [ "$status" != "$web_status" ]; then
    echo "FAIL $name: status $status native, $web_status on the web"
    sed 's/^/  web: /' "$tmp/web.err" | head -5
    failed=1
  elif ! cmp -s "$tmp/native.out" "$tmp/web.out"; then
    echo "FAIL $name: the web build printed other bytes than the native one"
    cmp "$tmp/native.out" "$tmp/web.out" | head -2 || true
    failed=1
  elif ! cmp -s "$tmp/native.err" "$tmp/web.err"; then
    echo "FAIL $name: the web build's messages differ from the native ones"
    diff "$tmp/native.err" "$tmp/web.err" | head -6 || true
    failed=1
  else
    echo "same $name ($(wc -c < "$tmp/native.out") bytes, status $status)"
  fi
}

same_output "surface picture" surface_scene surface_scene
for file in "$tests"/*/web/native_cases.sh; do
  [ -e "$file" ] || continue
  . "$file"
done
echo "$cases cases compared"
exit $failed
