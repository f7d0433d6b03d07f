#!/bin/sh
# scripts/run on a machine without a display stops at once with its message,
# before it installs or builds anything.
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/scripts"
cp "$src/scripts/run" "$work/scripts/run"
# Stand-ins that leave a mark when called.
printf '#!/bin/sh\ntouch "%s/bootstrapped"\n' "$work" >"$work/scripts/bootstrap"
chmod +x "$work/scripts/run" "$work/scripts/bootstrap"
mkdir "$work/bin"
printf '#!/bin/sh\ntouch "%s/built"\nexit 1\n' "$work" >"$work/bin/cmake"
chmod +x "$work/bin/cmake"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:/usr/bin:/bin" \
  "$work/scripts/run" meansim >"$work/out" 2>&1 || status=$?
fail=0
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; fail=1; }
grep -q 'no display' "$work/out" || { echo "no message about the display:"; cat "$work/out"; fail=1; }
[ ! -e "$work/bootstrapped" ] || { echo "installed before checking for a display"; fail=1; }
[ ! -e "$work/built" ] || { echo "built before checking for a display"; fail=1; }
exit $fail
