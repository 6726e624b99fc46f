#!/usr/bin/env bash
# Installs whatever a Debian machine (12, 13 or testing) still lacks, then
# configures and builds into build/.
#
#   tools/setup.sh            what building and running the program needs;
#                             builds the program and calc-replay
#   tools/setup.sh --tests    that, the test tools and the desktops the
#                             tests run on; builds everything, tests too
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/apt-install.sh
. tools/configure-builds.sh

with_tests=false
case "${1:-}" in
  "") ;;
  --tests) with_tests=true ;;
  *) echo "usage: tools/setup.sh [--tests]" >&2; exit 2 ;;
esac

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libdouble-conversion-dev libgl-dev libxkbcommon-dev
  # the window keeps itself off the taskbar and hands over its outline in
  # device pixels through xcb, and reads the font configuration ahead
  # through fontconfig
  libxcb1-dev libxcb-shape0-dev libfontconfig-dev
  # the toolkit's X11 and Wayland plug-ins, which the program runs on
  qt6-qpa-plugins qt6-wayland
  # the readout's font on Linux: one packaged font, so numbers fit alike on
  # every machine
  fonts-liberation2
)
if $with_tests; then
  packages+=(
    libgtest-dev
    # the timings in benchmarks/
    libbenchmark-dev
    # the tests in a real X server: a server, a window manager and the tools
    # that look at and drive the window
    xvfb xauth openbox xdotool x11-utils imagemagick fonts-dejavu-core
    # the window managers of the common desktops, which the end-to-end test
    # runs under too (GNOME's, KDE's with the title bars KDE draws, Xfce's),
    # and xrandr for a second monitor
    mutter kwin-x11 kwin-style-breeze xfwm4 x11-xserver-utils
    # the end-to-end harness: its interpreter with the X and AT-SPI bindings,
    # the buses it starts; gdb keeps the stacks of a program that never
    # showed its window
    python3 python3-xlib python3-pyatspi at-spi2-core dbus gdb
    # the installed tree's validators, and man to format the manual page
    desktop-file-utils appstream man-db
    # the locales calc-replay is tried in, compiled by its test
    locales
    # the Wayland desktops to run on: weston, and GNOME's and KDE's Wayland
    # sessions (mutter above, and kwin_wayland), each nested in Xvfb with
    # its XWayland
    weston xwayland kwin-wayland
    # the Debian package and its test in a fresh root (tests/package),
    # which ends the program it started there with pkill
    dpkg-dev lintian debootstrap debian-archive-keyring procps
  )
fi

apt_install "${packages[@]}"
if $with_tests; then
  # KWin 6 takes its shortcuts, Alt+Tab among them, from kglobalacceld,
  # which Plasma 6 starts beside it; KWin 5's came with its own libraries,
  # and Debian 12 has no such package.
  apt_install_where_available kglobalacceld
  # A mutter that no longer nests in an X server (mutter 50) is tried with
  # its development kit's viewer instead, which shows its output in a window
  # of the X server; the picture comes over PipeWire, linked by WirePlumber.
  if ! mutter --help 2>&1 | grep -e '--nested' >/dev/null; then
    apt_install mutter-dev-bin pipewire wireplumber
  fi
fi

testing=()
if $with_tests; then
  testing=(-DBUILD_TESTING=ON)
elif [ ! -f build/CMakeCache.txt ]; then
  # A folder that already builds the tests keeps them.
  testing=(-DBUILD_TESTING=OFF)
fi
configure_linux build "${testing[@]}"
cmake --build build
