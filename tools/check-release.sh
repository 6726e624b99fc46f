#!/usr/bin/env bash
# Runs the README's test lines in a fresh, minimal root of a Debian release,
# on a clone of this repository's HEAD, as a new machine of that release
# would run them: nothing installed but the release's base and git.
#
#   tools/check-release.sh SUITE [linux|windows|all]     (as root)
#
#   SUITE     bookworm, trixie, testing or any other the mirror has
#   linux     the Linux test line; windows the Windows one; all (the
#             default) both, one after the other
#
# The root is unpacked afresh for every run from a bootstrapped base (see
# tools/debian-root.sh) into build-release/SUITE/. A failed run leaves it
# there for a look afterwards, with the build folders and their logs; a run
# that passed removes it, as its builds and Wine prefixes take gigabytes. The exit status is
# that of the first line that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/debian-root.sh

suite=${1:?usage: tools/check-release.sh SUITE [linux|windows|all]}
which=${2:-all}
[ "$(id -u)" -eq 0 ] || { echo "check-release: needs root, for debootstrap and chroot" >&2; exit 77; }

lines=()
readme_line() { sed -n "/^\`\`\`sh$/,/^\`\`\`$/p" README.md | grep -F "$1" | head -n 1; }
case "$which" in
  linux) lines=("$(readme_line 'ctest --test-dir build ')") ;;
  windows) lines=("$(readme_line 'ctest --test-dir build-windows ')") ;;
  all) lines=("$(readme_line 'ctest --test-dir build ')" "$(readme_line 'ctest --test-dir build-windows ')") ;;
  *) echo "check-release: no such part: $which" >&2; exit 2 ;;
esac
for line in "${lines[@]}"; do
  [ -n "$line" ] || { echo "check-release: the README has no such test line" >&2; exit 2; }
done

work="$PWD/build-release"
root="$work/$suite"
mkdir -p "$work"
base=$(debian_root_base "$suite" ca-certificates,git)
debian_root_unpack "$base" "$root" "$suite"
git clone -q --no-hardlinks "$PWD" "$root/root/project"

status=0
for line in "${lines[@]}"; do
  echo "check-release: $suite: $line"
  started=$SECONDS
  debian_root_run "$root" "cd /root/project && $line" || status=$?
  echo "check-release: $suite: exit status $status after $((SECONDS - started)) s"
  [ "$status" -eq 0 ] || break
done
if [ "$status" -eq 0 ]; then
  rm -rf "$root"
else
  echo "check-release: $suite: the root is kept in $root" >&2
fi
exit "$status"
