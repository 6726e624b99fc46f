#!/usr/bin/env bash
# Makes the README's pictures of the window from the real programs, into
# docs/screenshots/: the Linux window at 1x on a private Xvfb, and the
# Windows window at 150 % (LogPixels 144) under Wine on one. Run it again
# whenever the window changes, and commit what it made.
#
#   tools/make-screenshots.sh     (after tools/setup.sh and tools/setup-windows.sh)
#
# The Windows program runs in a Wine prefix of its own,
# build-windows/wine-prefix-screenshots, booted on the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
for program in build/app/orvane-calculator build-windows/orvane-calculator.exe; do
  [ -f "$program" ] || {
    echo "make-screenshots: no $program: run tools/setup.sh and tools/setup-windows.sh first" >&2
    exit 2
  }
done
out=docs/screenshots
mkdir -p "$out"
logs="$(mktemp -d "${TMPDIR:-/tmp}/orvane-screenshots.XXXXXX")"
trap 'status=$?; if ((status == 0)); then rm -rf "$logs"; else echo "make-screenshots: logs kept in $logs" >&2; fi' EXIT

# Debian's own interpreter: the X bindings are its package.
/usr/bin/python3 tools/window_picture.py linux build/app/orvane-calculator "$out/linux-1x.png" \
  --logs "$logs/linux"
/usr/bin/python3 tools/window_picture.py windows build-windows/orvane-calculator.exe "$out/windows-150.png" \
  --logs "$logs/windows" --prefix "$root/build-windows/wine-prefix-screenshots" --dpi 144
ls -l "$out"
