#!/usr/bin/env bash
# Runs the end-to-end test, under every window manager, and the soak many
# times under load, so that a test which fails by chance shows here instead
# of in a CI run.
#
#   tools/repeat-e2e.sh [-n ROUNDS] [-c COPIES] [BUILD_DIR...]
#
# Each round runs the whole suite of every build folder with `ctest -j` (the
# end-to-end test and the soak among its tests, as CI runs them) and, at the
# same time, COPIES more runs of each of those tests beside it. The build
# folders (default: build and build-asan, as tools/setup.sh and
# tools/sanitize.sh leave them) are worked through side by side. A failed run
# keeps its output and artefacts in BUILD_DIR/repeat/; the figures are printed
# at the end and kept in BUILD_DIR/repeat/summary.txt. Exit status 1 if any
# run failed.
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

# The plain build ignores these.
source tools/sanitizer-env.sh

# the end-to-end test under each window manager (openbox's is window_e2e)
watched=(window_e2e window_e2e_mutter window_e2e_kwin window_e2e_xfwm4 window_soak)

# The watched tests' commands as CTest would run them, one "name command" line
# each; @ARTEFACTS@ stands where each copy's own artefacts folder goes.
commands_of() {
  python3 - "$1" "${watched[@]}" <<'EOF'
import json, shlex, subprocess, sys
build, names = sys.argv[1], sys.argv[2:]
listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1",
                          "-R", "^(" + "|".join(names) + ")$"],
                         capture_output=True, check=True, text=True).stdout
for test in json.loads(listing)["tests"]:
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    command = test["command"]
    if "--artefacts" in command:
        command[command.index("--artefacts") + 1] = "@ARTEFACTS@"
    timeout = int(props.get("TIMEOUT", 1500))
    print(test["name"], shlex.join(["timeout", "-k", "10", str(timeout),
                                    "env", "-C", props.get("WORKING_DIRECTORY", build),
                                    *props.get("ENVIRONMENT", []), *command]))
EOF
}

repeat_in() {
  local build out
  local -A command runs failures
  local name line round copy dir failed
  [ -f "$1/CTestTestfile.cmake" ] || { echo "$1: not a configured build folder" >&2; return 2; }
  build=$(cd "$1" && pwd)
  out=$build/repeat
  rm -rf "$out"
  mkdir -p "$out"
  while read -r name line; do command[$name]=$line; done < <(commands_of "$build")
  for name in "${watched[@]}"; do
    [ -n "${command[$name]:-}" ] || { echo "$build: no test $name" >&2; return 2; }
    runs[$name]=0
    failures[$name]=""
  done

  for ((round = 1; round <= rounds; round++)); do
    rm -f "$build/Testing/Temporary/LastTestsFailed.log"
    ctest --test-dir "$build" -j "$(nproc)" --output-on-failure >"$out/suite-$round.log" 2>&1 &
    for ((copy = 1; copy <= copies; copy++)); do
      for name in "${watched[@]}"; do
        dir=$out/$round-$name-$copy
        mkdir -p "$dir"
        (
          set +e
          eval "${command[$name]//@ARTEFACTS@/$dir/artefacts}" >"$dir/output.log" 2>&1
          echo $? >"$dir/status"
        ) &
      done
    done
    wait

    for name in "${watched[@]}"; do
      runs[$name]=$((runs[$name] + 1))
      if grep -qx "[0-9]*:$name" "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null; then
        failures[$name]+=" $round-suite"
        # the harness keeps one folder per run and points "latest" at it
        case $name in
          window_e2e) dir=$build/tests/linux/e2e/artefacts ;;
          window_e2e_*) dir=$build/tests/linux/e2e/artefacts-${name#window_e2e_} ;;
          *) dir="" ;;
        esac
        if [ -n "$dir" ]; then
          [ ! -e "$dir/latest" ] || dir=$dir/latest
          cp -rL "$dir" "$out/$round-$name-suite"
        fi
      fi
      for ((copy = 1; copy <= copies; copy++)); do
        dir=$out/$round-$name-$copy
        runs[$name]=$((runs[$name] + 1))
        if [ "$(cat "$dir/status")" = 0 ]; then
          rm -rf "$dir"
        else
          failures[$name]+=" $round-$copy"
        fi
      done
    done
    line="$build round $round of $rounds:"
    for name in "${watched[@]}"; do
      read -ra failed <<<"${failures[$name]}"
      line+=" $name ${runs[$name]} runs, ${#failed[@]} failed;"
    done
    echo "${line%;}"
    if ! grep -q "100% tests passed" "$out/suite-$round.log"; then
      echo "$build round $round: the suite failed, see $out/suite-$round.log" >&2
    else
      rm "$out/suite-$round.log"
    fi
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
