# Sourced by the scripts that run something in a fresh, minimal Debian root
# of any release (tests/package/package_test.sh, tools/check-release.sh).
# Needs root, debootstrap and the network; the root fetches its packages the
# way this machine does: from its mirror, with its Acquire settings.
#
#   debian_root_base SUITE [PACKAGE,...]
#       prints the path of a tarball of SUITE's minbase root with the
#       packages named, bootstrapping it first unless a week-old or newer
#       one is kept in ORVANE_ROOT_CACHE (default /var/cache/orvane-roots);
#       a base root ages slowly, and its apt fetches what is new
#   debian_root_unpack TAR ROOT SUITE
#       unpacks TAR afresh into ROOT and gives it this machine's resolver,
#       its apt sources for SUITE and its Acquire settings
#   debian_root_run ROOT COMMAND...
#       runs COMMAND (a shell command line) in ROOT as root, with /proc,
#       /dev, /sys, /dev/shm, /run and /tmp of its own, in mount and PID
#       namespaces of its own so that nothing it mounts or starts outlives
#       it, with a clean environment and no standard input
# and, from tools/debian-host.sh, this machine's release and mirror.

. "$(dirname "${BASH_SOURCE[0]}")/debian-host.sh"

debian_root_base() {
  local suite=$1 include=${2:-} cache=${ORVANE_ROOT_CACHE:-/var/cache/orvane-roots} tar log proxy mirror
  tar="$cache/$suite-minbase${include:+-${include//,/-}}.tar"
  log="${tar%.tar}.debootstrap.log"
  mkdir -p "$cache"
  if [ -z "$(find "$tar" -maxdepth 0 -size +1M -mtime -7 2>/dev/null)" ]; then
    proxy=$(apt-config dump Acquire::http::Proxy --format '%v%n' | head -n 1)
    mirror=$(debian_host_mirror)
    echo "debian root: bootstrapping $suite (minbase${include:+, with $include}) from $mirror" >&2
    rm -rf "$tar.dir"
    http_proxy="${proxy:-${http_proxy:-}}" \
      debootstrap --variant=minbase ${include:+--include="$include"} "$suite" "$tar.dir" "$mirror" \
      >"$log" 2>&1 || { tail -n 20 "$log" >&2; rm -rf "$tar.dir"; return 1; }
    tar -C "$tar.dir" -cf "$tar.part.$$" . && mv "$tar.part.$$" "$tar"
    rm -rf "$tar.dir"
  fi
  echo "$tar"
}

# This machine's sources, with its release's name changed to SUITE's: the
# same mirrors and keyrings for bookworm, trixie or testing. Testing has no
# -updates suite.
debian_root_sources() {
  local suite=$1 root=$2 host file target
  host=$(debian_host_suite)
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -qw "$host" "$file" || continue
    target="$root$file"
    sed -e "s/\b$host\b/$suite/g" "$file" >"$target"
    if [ "$suite" = testing ]; then
      sed -i -e '/^deb.* testing-updates /d' -e 's/ testing-updates\b//g' "$target"
    fi
  done
}

debian_root_unpack() {
  local tar=$1 root=$2 suite=$3
  rm -rf "$root"
  mkdir -p "$root"
  tar -C "$root" -xf "$tar"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  rm -f "$root/etc/apt/sources.list" "$root"/etc/apt/sources.list.d/*
  debian_root_sources "$suite" "$root"
  apt-config dump | grep '^Acquire::' >"$root/etc/apt/apt.conf.d/00this-machine-acquire" || true
}

debian_root_run() {
  local root=$1
  shift
  # A chroot's / is no mount point, so unshare cannot make every mount
  # private there; then the mounts are left as they are, which is safe only
  # where none is shared.
  local propagation=()
  if ! unshare --mount true 2>/dev/null; then
    if grep -q ' shared:' /proc/self/mountinfo; then
      echo "debian root: cannot keep the root's mounts private here" >&2
      return 1
    fi
    propagation=(--propagation unchanged)
  fi
  unshare --mount "${propagation[@]}" --pid --fork --kill-child -- bash -c '
    set -e
    root=$1
    shift
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount --bind /sys "$root/sys"
    mount -o remount,bind,ro "$root/sys"
    mount -t tmpfs tmpfs "$root/run"
    mkdir -p "$root/tmp" && chmod 1777 "$root/tmp"
    exec chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root USER=root LOGNAME=root SHELL=/bin/bash LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
      ${CI:+CI="$CI"} ${ORVANE_WARNINGS_AS_ERRORS:+ORVANE_WARNINGS_AS_ERRORS="$ORVANE_WARNINGS_AS_ERRORS"} \
      bash -c "$*" </dev/null
  ' debian-root "$root" "$@"
}
