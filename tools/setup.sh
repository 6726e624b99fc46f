#!/usr/bin/env bash
# Installs whatever of the build and test tools a Debian 12 machine still
# lacks, then configures and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libdouble-conversion-dev libgl-dev libxkbcommon-dev
  # the window keeps itself off the taskbar and hands over its outline in
  # device pixels through xcb, and reads the font configuration ahead
  # through fontconfig
  libxcb1-dev libxcb-shape0-dev libfontconfig-dev
  libgtest-dev
  # the readout's font on Linux: one packaged font, so numbers fit alike on
  # every machine
  fonts-liberation2
  # fuzzing the calculator: clang with its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
  # the tests in a real X server: a server, a window manager and the tools
  # that look at and drive the window
  xvfb xauth openbox xdotool x11-utils imagemagick fonts-dejavu-core
  # the window managers of the common desktops, which the end-to-end test
  # runs under too (GNOME's, KDE's with the title bars KDE draws, Xfce's),
  # and xrandr for a second monitor
  mutter kwin-x11 kwin-style-breeze xfwm4 x11-xserver-utils
  # the end-to-end harness: its interpreter with the X and AT-SPI bindings,
  # the buses it starts, and the toolkit's X11 plugin; gdb keeps the stacks
  # of a program that never showed its window
  python3 python3-xlib python3-pyatspi at-spi2-core dbus qt6-qpa-plugins gdb
  # the installed tree's validators, and man to format the manual page
  desktop-file-utils appstream man-db
  # a Wayland desktop to run on: weston nested in Xvfb, its XWayland, and
  # the toolkit's Wayland plugin; GNOME's and KDE's Wayland sessions run
  # mutter (above) and kwin_wayland nested the same way
  weston xwayland qt6-wayland kwin-wayland
  # the Debian package and its test in a fresh root (tests/package)
  dpkg-dev lintian debootstrap debian-archive-keyring
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # another apt on the machine may hold the lock for a while: wait for it
  # rather than fail
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# Named, so that a build folder configured without the window gets it too.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_WINDOW=ON
cmake --build build
