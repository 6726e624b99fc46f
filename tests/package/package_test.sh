#!/usr/bin/env bash
# The Debian package on machines that have nothing but a release's base:
# builds the .deb from a configured build folder, holds it to lintian (no
# errors), then for this machine's release and every newer one of Debian 12
# and 13 bootstraps a minimal root, installs the package there with
# `apt-get install ./….deb` (so its Depends alone must bring in everything
# it needs) and starts the installed program from that root on a private
# Xvfb, whose window must come up named by the desktop id. A package built
# on Debian 12 must install and run on 13 too; one built on 13 needs its
# newer libraries, which 12 does not have.
#
#   tests/package/package_test.sh [BUILD_DIR]      (as root; default build/)
#
# Each root is unpacked afresh for every run from a bootstrapped base (see
# tools/debian-root.sh). Not part of the ctest suite: it needs root
# and the network and takes minutes, so CI runs it once, on its own. The
# package it tried stays in BUILD_DIR/package-test/packages/, with its
# checksum, where tools/check-reproducible.sh can take it from.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/debian-root.sh
build=$(realpath "${1:-build}")
work="$build/package-test"
desktop_id=$(sed -n 's/^ORVANE_DESKTOP_ID:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$desktop_id" ] || desktop_id=$(grep -o 'ORVANE_DESKTOP_ID "[^"]*"' CMakeLists.txt | cut -d'"' -f2)
# 77, the usual status of a test that skipped itself: not being root is no
# fault of the package.
[ "$(id -u)" -eq 0 ] || {
  echo "package test: skipped: it needs root for debootstrap and chroot, and the network; run it with sudo" >&2
  exit 77
}

packages="$work/packages"
rm -rf "$packages"
mkdir -p "$packages"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$packages" > "$work/cpack.log"
deb=$(ls "$packages"/*.deb)
echo "package test: built $(basename "$deb")"
# Its checksum beside it, as a user checks a download.
(cd "$packages" && sha256sum -c "$(basename "$deb").sha256")
dpkg-deb -f "$deb" Package Version Section Depends

echo "package test: lintian"
lintian_status=0
lintian --fail-on error --display-info "$deb" > "$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || { echo "package test: lintian found errors" >&2; exit 1; }

xvfb_pid=""
program_pid=""
# The program runs under unshare, a child of the background job. unshare
# waits out SIGTERM for its child's sake; killed, it takes the root's whole
# PID namespace with it.
stop_program() {
  pkill -KILL -P "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}
cleanup() {
  [ -z "$program_pid" ] || stop_program
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work/root"
}
trap cleanup EXIT

# Xvfb runs here; the root reaches it through its abstract socket, which a
# chroot shares with this machine.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 800x600x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 15 -u "$displayfd" number || { echo "package test: Xvfb did not start" >&2; exit 1; }
exec {displayfd}>&-
display=":$number"

install_and_start() {
  local suite=$1 root="$work/root" logs="$work/$1"
  mkdir -p "$logs"
  local base
  base=$(debian_root_base "$suite")
  debian_root_unpack "$base" "$root" "$suite"
  cp "$deb" "$root/tmp/"
  echo "package test: $suite: installing into the fresh root"
  debian_root_run "$root" "apt-get update -q && apt-get install -y -q --no-install-recommends /tmp/$(basename "$deb")" \
    > "$logs/apt.log" 2>&1 || { tail -n 30 "$logs/apt.log" >&2; return 1; }
  echo "package test: $suite: $(grep -c '^Setting up' "$logs/apt.log") packages set up, among them" \
    "$(debian_root_run "$root" "dpkg-query -W -f '\${Package} \${Version}' orvane-calculator")"
  debian_root_run "$root" "test -x /usr/bin/orvane-calculator"
  debian_root_run "$root" "DISPLAY=$display XDG_RUNTIME_DIR=/tmp exec /usr/bin/orvane-calculator" \
    > "$logs/program.log" 2>&1 &
  program_pid=$!
  # A bound on a hang only: the first start in a new root also builds the
  # font cache, which on two busy cores takes many seconds.
  local window shown_by=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$shown_by" ]; do
    for window in $(DISPLAY="$display" xdotool search --class "$desktop_id" 2>/dev/null); do
      if DISPLAY="$display" xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
        echo "package test: $suite: the installed program's window is up: $(DISPLAY="$display" xprop -id "$window" WM_CLASS)"
        DISPLAY="$display" xwininfo -id "$window" | grep -E 'Width|Height'
        stop_program
        return 0
      fi
    done
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "package test: $suite: no window from the installed program" >&2
  cat "$logs/program.log" >&2
  return 1
}

host=$(debian_host_suite)
case "$host" in
  bookworm) suites=(bookworm trixie) ;;
  trixie) suites=(trixie) ;;
  *) suites=("$host") ;;
esac
for suite in "${suites[@]}"; do
  install_and_start "$suite"
done
echo "package test: passed"
