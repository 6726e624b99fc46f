#!/usr/bin/env bash
# Prints the bands of the region GDI makes for CreateRoundRectRgn(ARGS...),
# reproduced by Wine: builds round_rect_rows.c with mingw-w64 and runs it in a
# Wine prefix of its own under build/, with a wine server of its own that it
# stops again. Usage: make-reference.sh LEFT TOP RIGHT BOTTOM WIDTH HEIGHT
set -euo pipefail
[ $# -eq 6 ] || { echo "usage: $0 left top right bottom ellipse-width ellipse-height" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../build/gdi-region-reference"
mkdir -p "$out/wineprefix"
x86_64-w64-mingw32-gcc -O2 -Wall -Wextra -Werror -o "$out/round_rect_rows.exe" "$here/round_rect_rows.c" -lgdi32

export WINEPREFIX="$out/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
echo "# The bands of CreateRoundRectRgn($1, $2, $3, $4, $5, $6) as GetRegionData gives them:"
echo "# top bottom left right, bottom and right exclusive. Made under $(wine --version) by"
echo "#   tools/gdi-region-reference/make-reference.sh $*"
wine "$out/round_rect_rows.exe" "$@" </dev/null 2>/dev/null | tr -d '\r'
