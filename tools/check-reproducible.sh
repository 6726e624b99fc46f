#!/usr/bin/env bash
# Builds the release a second time from the same commit, in a folder of
# another name and length, under another umask, time zone and locale, and
# holds every artefact to the one of the build in build/ and build-windows/:
# the two Linux programs, the .deb, the two .exe files, the zip and the
# installer, and the packages' checksum files. Fails naming each artefact
# that differs and its first differing byte, then shows the first differing
# part through diffoscope (installed then, if it is missing and this runs as
# root or with sudo).
#
#   tools/check-reproducible.sh [--linux-packages DIR] [--windows-packages DIR]
#                                    (after tools/setup.sh and tools/setup-windows.sh)
#
#   --linux-packages DIR    the first build's .deb is the one cpack already
#                           made from build/ into DIR (the package test's
#                           build/package-test/packages), not packed again
#   --windows-packages DIR  likewise the zip and the installer, made from
#                           build-windows/ (the release test's
#                           build-windows/tests/windows/release/packages)
# A folder given must hold only what cpack made there from the build as it
# is now: packages older than the build's programs are refused.
#
# Only what makes a release is built again: both builds without their
# tests, the Windows one on the libraries already built for the target in
# build-windows/deps. Changes not yet committed (and new files git does not
# ignore) are carried over to the second build, so that it builds what the
# first one did.
set -euo pipefail
linux_packed="" windows_packed=""
while (($#)); do
  case "$1" in
    --linux-packages) linux_packed=$(realpath -e "${2:?--linux-packages takes a folder}") ;;
    --windows-packages) windows_packed=$(realpath -e "${2:?--windows-packages takes a folder}") ;;
    *) echo "usage: tools/check-reproducible.sh [--linux-packages DIR] [--windows-packages DIR]" >&2; exit 2 ;;
  esac
  shift 2
done
cd "$(dirname "$0")/.."
. tools/configure-builds.sh
root="$PWD"
for build in build build-windows; do
  [ -f "$build/CMakeCache.txt" ] || {
    echo "check-reproducible: no $build/ here: run tools/setup.sh and tools/setup-windows.sh first" >&2
    exit 2
  }
done
begun=$SECONDS

work="$(mktemp -d "${TMPDIR:-/tmp}/orvane-reproducible.XXXXXX")"
# Kept when the check fails, for a closer look.
trap 'status=$?; if ((status == 0)); then rm -rf "$work"; else echo "check-reproducible: both builds kept in $work" >&2; fi' EXIT

# Packages in PACKED that cpack made before the build they come from last
# changed (its package settings, or one of its PROGRAMs) are not that
# build's release.
packed_after_build() {
  local packed="$1" stale="" newer
  shift
  [ -n "$(find "$packed" -maxdepth 1 -type f -print -quit)" ] || {
    echo "check-reproducible: no packages in $packed" >&2
    return 1
  }
  for newer in "$@"; do
    [ -n "$stale" ] || stale="$(find "$packed" -maxdepth 1 -type f ! -newer "$newer" -print -quit)"
  done
  [ -z "$stale" ] || {
    echo "check-reproducible: $stale is older than its build: pack it again, or leave its option out" >&2
    return 1
  }
}

# The release of one source tree into OUT: its programs, then its packages
# as `cpack` makes them in the build folders, or as it made them already into
# the folders LINUX_PACKED and WINDOWS_PACKED where these are given. What the
# tools print goes to OUT/release.log, and its end to standard error when one
# of them fails.
release() {
  local source="$1" out="$2" linux_packed="${3:-}" windows_packed="${4:-}"
  mkdir -p "$out/programs" "$out/packages"
  {
    cmake --build "$source/build" &&
    cmake --build "$source/build-windows" &&
    if [ -z "$linux_packed" ]; then
      linux_packed="$out/cpack-linux"
      cpack --config "$source/build/CPackConfig.cmake" -G DEB -B "$linux_packed"
    fi &&
    if [ -z "$windows_packed" ]; then
      windows_packed="$out/cpack-windows"
      cpack --config "$source/build-windows/CPackConfig.cmake" -B "$windows_packed"
    fi
  } >"$out/release.log" 2>&1 || {
    tail -n 30 "$out/release.log" >&2
    echo "check-reproducible: the release of $source failed (the whole log: $out/release.log)" >&2
    return 1
  }
  cp "$source/build/app/orvane-calculator" "$source/build/tools/calc-replay/calc-replay" \
    "$source/build-windows/orvane-calculator.exe" "$source/build-windows/calc-replay.exe" "$out/programs/"
  find "$linux_packed" "$windows_packed" -maxdepth 1 -type f -exec cp -t "$out/packages" {} +
}

echo "check-reproducible: the first build's release${linux_packed:+, its .deb from $linux_packed}${windows_packed:+, its Windows packages from $windows_packed}"
release "$root" "$work/first" "$linux_packed" "$windows_packed"
[ -z "$linux_packed" ] || packed_after_build "$linux_packed" build/CPackConfig.cmake \
  build/app/orvane-calculator build/tools/calc-replay/calc-replay
[ -z "$windows_packed" ] || packed_after_build "$windows_packed" build-windows/CPackConfig.cmake \
  build-windows/orvane-calculator.exe build-windows/calc-replay.exe

# The other folder: a clone of the commit, with the tree's own changes.
second="$work/a-second-folder-of-another-name-and-length/orvane-calculator"
commit="$(git rev-parse HEAD)"
git clone --quiet --no-checkout "$root" "$second"
git -C "$second" checkout --quiet --detach "$commit"
git diff --binary HEAD | git -C "$second" apply --allow-empty
git ls-files -z --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$second"

# The other umask, time zone and locale, whatever the first build had.
[ "$(umask)" = 0022 ] && other_umask=0002 || other_umask=0022
[ "${TZ:-}" = Asia/Kolkata ] && other_tz=America/St_Johns || other_tz=Asia/Kolkata
[ "${LC_ALL:-${LANG:-}}" = POSIX ] && other_locale=C.UTF-8 || other_locale=POSIX
echo "check-reproducible: the second build in $second, umask $other_umask, TZ=$other_tz, LC_ALL=$other_locale"
(
  umask "$other_umask"
  export TZ="$other_tz" LC_ALL="$other_locale" LANG="$other_locale"
  cd "$second"
  configure_linux build -DBUILD_TESTING=OFF >/dev/null
  configure_windows build-windows "$root/build-windows/deps" -DBUILD_TESTING=OFF >/dev/null
  release "$second" "$work/second"
)

differing=()
for folder in programs packages; do
  first_names="$(cd "$work/first/$folder" && ls)"
  second_names="$(cd "$work/second/$folder" && ls)"
  if [ "$first_names" != "$second_names" ]; then
    echo "check-reproducible: the builds made different $folder:" >&2
    diff <(echo "$first_names") <(echo "$second_names") >&2 || true
    exit 1
  fi
  for name in $first_names; do
    if where="$(cmp "$work/first/$folder/$name" "$work/second/$folder/$name" 2>&1)"; then
      echo "  identical: $name"
    else
      # cmp says "A B differ: byte N, line L", or "cmp: EOF on A after byte N"
      # when A is the start of B.
      case "$where" in
        *" differ: byte "*) where="${where##*differ: byte }" && where="first at byte ${where%%,*}" ;;
        *"EOF on $work/first/"*) where="the first build's is shorter: ends after byte ${where##* byte }" ;;
        *"EOF on $work/second/"*) where="the second build's is shorter: ends after byte ${where##* byte }" ;;
      esac
      echo "  DIFFERS:   $name: $where" >&2
      # A checksum file differs with its package, and says no more.
      [[ "$name" == *.sha256 ]] || differing+=("$folder/$name")
    fi
  done
done

if ((${#differing[@]} == 0)); then
  echo "check-reproducible: all identical, in $((SECONDS - begun)) s"
  exit 0
fi

if ! command -v diffoscope >/dev/null; then
  echo "check-reproducible: installing diffoscope to show where they differ" >&2
  # Bounded, like the reports below: the check must end, with its verdict
  # above, even when the mirror or another apt holds it up. Its output goes
  # to a log, so sudo may not ask for a password.
  timeout 1200 bash -c '. tools/apt-install.sh && { [ "$(id -u)" -eq 0 ] || apt_sudo=(sudo -n); } &&
    apt_install diffoscope' >"$work/diffoscope-install.log" 2>&1 </dev/null ||
    echo "check-reproducible: could not install diffoscope (see $work/diffoscope-install.log)" >&2
fi
if command -v diffoscope >/dev/null; then
  for artefact in "${differing[@]}"; do
    echo "check-reproducible: the first differing part of $artefact (diffoscope):" >&2
    # Two minutes each at most: a large difference is read from the kept
    # builds.
    timeout 120 diffoscope --no-progress --text - --max-text-report-size 20000 \
      "$work/first/$artefact" "$work/second/$artefact" 2>&1 | head -n 40 >&2 || true
  done
fi
echo "check-reproducible: these differ between the two builds: ${differing[*]}" >&2
exit 1
