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
#   tools/check-reproducible.sh      (after tools/setup.sh and tools/setup-windows.sh)
#
# Only what makes a release is built again: both builds without their
# tests, the Windows one on the libraries already built for the target in
# build-windows/deps. Changes not yet committed (and new files git does not
# ignore) are carried over to the second build, so that it builds what the
# first one did.
set -euo pipefail
cd "$(dirname "$0")/.."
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

# The release of one source tree into OUT: its programs, then its packages
# as `cpack` makes them in the build folders. What the tools print goes to
# OUT/release.log, and its end to standard error when one of them fails.
release() {
  local source="$1" out="$2"
  mkdir -p "$out/programs" "$out/packages"
  {
    cmake --build "$source/build" &&
    cmake --build "$source/build-windows" &&
    cpack --config "$source/build/CPackConfig.cmake" -G DEB -B "$out/cpack-linux" &&
    cpack --config "$source/build-windows/CPackConfig.cmake" -B "$out/cpack-windows"
  } >"$out/release.log" 2>&1 || {
    tail -n 30 "$out/release.log" >&2
    echo "check-reproducible: the release of $source failed (the whole log: $out/release.log)" >&2
    return 1
  }
  cp "$source/build/app/orvane-calculator" "$source/build/tools/calc-replay/calc-replay" \
    "$source/build-windows/orvane-calculator.exe" "$source/build-windows/calc-replay.exe" "$out/programs/"
  find "$out/cpack-linux" "$out/cpack-windows" -maxdepth 1 -type f -exec mv -t "$out/packages" {} +
}

echo "check-reproducible: the first build's release"
release "$root" "$work/first"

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
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_WINDOW=ON \
    -DBUILD_TESTING=OFF >/dev/null
  cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$second/cmake/mingw-w64-x86_64.cmake" \
    -DORVANE_WINDOWS_DEPS="$root/build-windows/deps" -DBUILD_TESTING=OFF >/dev/null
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
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
  echo "check-reproducible: installing diffoscope to show where they differ" >&2
  # Bounded, like the reports below: the check must end, with its verdict
  # above, even when the mirror or another apt holds it up.
  { timeout 600 "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq &&
    timeout 600 "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      -o DPkg::Lock::Timeout=300 diffoscope; } >"$work/diffoscope-install.log" 2>&1 ||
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
