#!/usr/bin/env bash
# Installs whatever the Windows cross build and its tests under Wine still
# lack on a Debian machine (12, 13 or testing), builds double-conversion and
# GoogleTest for the target into build-windows/deps/, then configures and
# builds the calculator into build-windows/.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/apt-install.sh
. tools/configure-builds.sh
. tools/debian-host.sh
root="$PWD"
build="$root/build-windows"
deps="$build/deps"

packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  # the Linux calc-replay, which calc-replay.exe is held against
  g++ libdouble-conversion-dev
  # GoogleTest's sources, built for the target below
  libgtest-dev
  # unpacks double-conversion's source package
  dpkg-dev
  # the tests: 64-bit Wine only, and the host's interpreter for the drivers
  wine wine64 python3
  # the window's tests run in an X server of their own under a window
  # manager, and the drivers look at it and press on it from outside
  xvfb openbox python3-xlib xdotool imagemagick
  # the font Wine draws the keys' captions in where it has no Tahoma of its
  # own; without it Wine takes whatever font it finds, and thin captions
  # such as "/" come out too faint to read
  fonts-liberation2
  # the release zip and installer
  zip nsis
)

# Wine and mingw-w64 first: a release without them stops here, saying so,
# before anything is installed.
apt_require "cross-builds the Windows programs" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
apt_require "runs the Windows programs and their tests" wine wine64
apt_install "${packages[@]}"

# double-conversion has no mingw package: build Debian's own source of it.
# The source index comes from a sources file and a lists folder of our own,
# so the machine's apt configuration and its package lists stay as they were.
if [ ! -f "$deps/lib/cmake/double-conversion/double-conversionConfig.cmake" ]; then
  apt_dir="$build/apt"
  rm -rf "$apt_dir" && mkdir -p "$apt_dir/lists/partial" "$apt_dir/src"
  echo "deb-src $(debian_host_mirror) $(debian_host_suite) main" >"$apt_dir/sources.list"
  apt_own=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
           -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
           -o APT::Sandbox::User=root)
  apt-get "${apt_own[@]}" update -qq
  (cd "$apt_dir/src" && apt-get "${apt_own[@]}" source -qq double-conversion >/dev/null)
  source_dir="$(find "$apt_dir/src" -mindepth 1 -maxdepth 1 -type d -name 'double-conversion-*' | head -n 1)"
  configure_cross "$source_dir" "$build/deps-build/double-conversion" -DCMAKE_INSTALL_PREFIX="$deps" \
    -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build/deps-build/double-conversion" --target install >/dev/null
fi

if [ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
  configure_cross /usr/src/googletest "$build/deps-build/googletest" -DCMAKE_INSTALL_PREFIX="$deps" \
    -DBUILD_GMOCK=OFF >/dev/null
  cmake --build "$build/deps-build/googletest" --target install >/dev/null
fi

# The Linux calc-replay from the same sources, for the tests to compare with.
configure_linux "$build/host" -DORVANE_BUILD_WINDOW=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build/host" --target calc-replay

configure_windows "$build" "$deps" -DORVANE_HOST_REPLAY="$build/host/tools/calc-replay/calc-replay"
cmake --build "$build"

# The tests' Wine prefixes, booted here once and not inside the first test
# that needs each: a new prefix takes seconds to boot, more on a loaded
# machine, and no test's time limit should have to cover that. A generous
# limit of its own still ends a boot that hangs, with a message. The
# prefixes of the tests that start their own X server have their servers
# stopped again, since Wine's desktop draws on the display its server
# started under.
ORVANE_WINE_START_LIMIT=900 bash tools/wine-env.sh start "$build/wine-prefix"
own_display=()
[ ! -f "$build/tests/windows/wine-prefixes.txt" ] || mapfile -t own_display <"$build/tests/windows/wine-prefixes.txt"
booting=()
for prefix in "${own_display[@]}"; do
  { ORVANE_WINE_START_LIMIT=900 bash tools/wine-env.sh start "$prefix" && bash tools/wine-env.sh stop "$prefix"; } &
  booting+=($!)
done
for pid in "${booting[@]}"; do wait "$pid"; done
