#!/usr/bin/env bash
# Runs the end-to-end test, under every window manager, and the soak many
# times under load, so that a test which fails by chance shows here instead
# of in a CI run.
#
#   tools/repeat-e2e.sh [-n ROUNDS] [-c COPIES] [BUILD_DIR...]
#
# Each round runs the whole suite of every build folder with `ctest -j` (the
# end-to-end test and the soak among its tests, as CI runs them) and, at the
# same time, COPIES more ctest runs of just those tests beside it. The build
# folders (default: build and build-asan, as tools/setup.sh and
# tools/sanitize.sh leave them) are worked through side by side. A failed
# run's ctest output stays in BUILD_DIR/repeat/ and names the artefacts folder
# the harness kept for it; the figures are printed at the end and kept in
# BUILD_DIR/repeat/summary.txt. Exit status 1 if any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=25
copies=1
usage() {
  echo "usage: $0 [-n ROUNDS] [-c COPIES] [BUILD_DIR...]" >&2
  exit 2
}
while getopts n:c: option; do
  case $option in
    n) rounds=$OPTARG ;;
    c) copies=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
builds=("$@")
((${#builds[@]})) || builds=(build build-asan)
[[ $rounds =~ ^[1-9][0-9]*$ && $copies =~ ^[0-9]+$ ]] || usage

# the end-to-end test under each window manager (openbox's is window_e2e)
watched=(window_e2e window_e2e_mutter window_e2e_kwin window_e2e_xfwm4 window_soak)
only_watched="^($(IFS='|'; echo "${watched[*]}"))\$"

# "name status" for every test of a run, from the JUnit file ctest wrote for
# it: status run (passed), fail or notrun (skipped).
outcomes() {
  sed -nE 's/^[[:space:]]*<testcase name="([^"]*)".* status="([^"]*)".*/\1 \2/p' "$1"
}

repeat_in() {
  local build out round copy log name outcome line
  local -A runs failures
  [ -f "$1/CTestTestfile.cmake" ] || { echo "$1: not a configured build folder" >&2; return 2; }
  build=$(cd "$1" && pwd)
  out=$build/repeat
  rm -rf "$out"
  mkdir -p "$out"
  for name in "${watched[@]}"; do
    ctest --test-dir "$build" -N -R "^$name\$" | grep -q "Total Tests: 1" || { echo "$build: no test $name" >&2; return 2; }
    runs[$name]=0
    failures[$name]=""
  done

  for ((round = 1; round <= rounds; round++)); do
    ctest --test-dir "$build" -j "$(nproc)" --output-on-failure --output-junit "$out/$round-suite.xml" \
      >"$out/$round-suite.log" 2>&1 &
    for ((copy = 1; copy <= copies; copy++)); do
      ctest --test-dir "$build" -R "$only_watched" -j "${#watched[@]}" --output-on-failure \
        --output-junit "$out/$round-$copy.xml" >"$out/$round-$copy.log" 2>&1 &
    done
    wait || true

    for log in "$out/$round-"*.log; do
      local kept=0 results="${log%.log}.xml"
      if [ ! -s "$results" ]; then
        echo "$build round $round: ctest left no results, see $log" >&2
        kept=1
      fi
      while read -r name outcome; do
        if [ "$outcome" = fail ] && [[ $log == *-suite.log ]]; then
          echo "$build round $round: the suite failed ($name), see $log" >&2
          kept=1
        fi
        # a test that skipped itself ran nothing to count
        [ -n "${runs[$name]+set}" ] && [ "$outcome" != notrun ] || continue
        runs[$name]=$((runs[$name] + 1))
        if [ "$outcome" != run ]; then
          failures[$name]+=" $(basename "$log" .log)"
          kept=1
        fi
      done < <(outcomes "$results" 2>/dev/null)
      ((kept)) || rm -f "$log" "$results"
    done
    line="$build round $round of $rounds:"
    for name in "${watched[@]}"; do
      read -ra failed <<<"${failures[$name]}"
      line+=" $name ${runs[$name]} runs, ${#failed[@]} failed;"
    done
    echo "${line%;}"
  done

  {
    for name in "${watched[@]}"; do
      read -ra failed <<<"${failures[$name]}"
      echo "$build $name: ${runs[$name]} runs, ${#failed[@]} failed${failed[*]:+ (${failed[*]})}"
    done
  } | tee "$out/summary.txt"
  ! grep -q "[1-9][0-9]* failed" "$out/summary.txt"
}

echo "$rounds rounds, the whole suite and $copies more copies of ${watched[*]} per round, in: ${builds[*]}"
status=0
pids=()
for build in "${builds[@]}"; do
  repeat_in "$build" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
