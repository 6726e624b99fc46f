#!/usr/bin/env bash
# The Debian package on a machine that has nothing but Debian 12's base:
# builds the .deb from a configured build folder, holds it to lintian (no
# errors), bootstraps a minimal Debian 12 root, installs the package there
# with `apt-get install ./….deb` (so its Depends alone must bring in
# everything it needs) and starts the installed program from that root on a
# private Xvfb, whose window must come up named by the desktop id.
#
#   tests/package/package_test.sh [BUILD_DIR]      (as root; default build/)
#
# The bootstrapped root is kept as BUILD_DIR/package-test/base.tar and
# unpacked afresh for every run. Not part of the ctest suite: it needs root
# and the network and takes minutes, so CI runs it once, on its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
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

mkdir -p "$work"
rm -f "$work"/*.deb "$work"/*.deb.sha256
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" > "$work/cpack.log"
deb=$(ls "$work"/*.deb)
echo "package test: built $(basename "$deb")"
# Its checksum beside it, as a user checks a download.
(cd "$work" && sha256sum -c "$(basename "$deb").sha256")
dpkg-deb -f "$deb" Package Version Section Depends

echo "package test: lintian"
lintian_status=0
lintian --fail-on error --display-info "$deb" > "$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || { echo "package test: lintian found errors" >&2; exit 1; }

# The mirror and the Acquire settings (proxies among them) of this machine's
# own apt, so that the root fetches the way this machine does.
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
         awk '$2 == "bookworm" { print $1; exit }')
mirror=${mirror:-http://deb.debian.org/debian/}
proxy=$(apt-config dump Acquire::http::Proxy --format '%v%n' | head -n 1)
[ -z "$proxy" ] || export http_proxy="$proxy"

if [ ! -s "$work/base.tar" ]; then
  echo "package test: bootstrapping Debian 12 (minbase) from $mirror"
  rm -rf "$work/bootstrap"
  debootstrap --variant=minbase bookworm "$work/bootstrap" "$mirror" > "$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
  tar -C "$work/bootstrap" -cf "$work/base.tar.part" . && mv "$work/base.tar.part" "$work/base.tar"
  rm -rf "$work/bootstrap"
fi

root="$work/root"
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xf "$work/base.tar"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
rm -f "$root/etc/apt/sources.list"
cp -a /etc/apt/sources.list "$root/etc/apt/" 2>/dev/null || true
find /etc/apt/sources.list.d -maxdepth 1 \( -name '*.list' -o -name '*.sources' \) -exec cp -a {} "$root/etc/apt/sources.list.d/" \;
apt-config dump | grep '^Acquire::' > "$root/etc/apt/apt.conf.d/00this-machine-acquire" || true
cp "$deb" "$root/tmp/"

xvfb_pid=""
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

# Xvfb runs here; the root reaches it through its abstract socket, which a
# chroot shares with this machine.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 800x600x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 15 -u "$displayfd" number || { echo "package test: Xvfb did not start" >&2; exit 1; }
exec {displayfd}>&-

# The root's mounts live in a namespace of their own. A chroot's / is no
# mount point, so unshare cannot make every mount private there; then the
# mounts are left as they are, which is safe only where none is shared.
propagation=()
if ! unshare --mount true 2>/dev/null; then
  if grep -q ' shared:' /proc/self/mountinfo; then
    echo "package test: cannot keep the root's mounts private here" >&2
    exit 1
  fi
  propagation=(--propagation unchanged)
fi

echo "package test: installing into the fresh root"
unshare --mount "${propagation[@]}" --pid --fork -- bash -s -- "$root" "$(basename "$deb")" ":$number" "$desktop_id" <<'INSIDE'
set -euo pipefail
root=$1 deb=$2 display=$3 desktop_id=$4
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/run"
run() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
run apt-get update -q > "$root/../apt-update.log" 2>&1 || { tail -n 20 "$root/../apt-update.log"; exit 1; }
run apt-get install -y -q --no-install-recommends "/tmp/$deb" > "$root/../apt-install.log" 2>&1 ||
  { tail -n 30 "$root/../apt-install.log"; exit 1; }
echo "package test: $(grep -c '^Setting up' "$root/../apt-install.log") packages set up, among them $(run dpkg-query -W -f '${Package} ${Version}' orvane-calculator)"
run test -x /usr/bin/orvane-calculator
run env DISPLAY="$display" XDG_RUNTIME_DIR=/tmp LANG=C.UTF-8 HOME=/root /usr/bin/orvane-calculator \
  > "$root/../program.log" 2>&1 &
program=$!
for _ in $(seq 100); do
  for window in $(DISPLAY="$display" xdotool search --class "$desktop_id" 2>/dev/null); do
    if DISPLAY="$display" xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
      echo "package test: the installed program's window is up: $(DISPLAY="$display" xprop -id "$window" WM_CLASS)"
      DISPLAY="$display" xwininfo -id "$window" | grep -E 'Width|Height'
      kill "$program"
      exit 0
    fi
  done
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
echo "package test: no window from the installed program" >&2
cat "$root/../program.log" >&2
exit 1
INSIDE
echo "package test: passed"
