#!/usr/bin/env bash
# Builds the calculator's libFuzzer target with clang and runs it for the
# given number of seconds (default 120) on all cores, starting from the
# corpus in fuzz/corpus. Any finding fails the run; it is kept in
# build-fuzz/findings/ and becomes a case in the ordinary tests.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
. tools/apt-install.sh
# clang with its libFuzzer and sanitizer runtimes
apt_install clang libclang-rt-dev

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVANE_BUILD_FUZZ=ON -DORVANE_BUILD_WINDOW=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --target calculator_fuzz

corpus="$PWD/fuzz/corpus"
cd build-fuzz
rm -rf logs && mkdir -p corpus findings logs
jobs="$(nproc)"
status=0
# One job per core, each in its own process with its own log, all sharing the corpus.
(cd logs && ../fuzz/calculator_fuzz -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" \
  -artifact_prefix=../findings/ -print_final_stats=1 ../corpus "$corpus" >/dev/null 2>&1) || status=$?
grep -hE "broken invariant|ERROR|SUMMARY|^Done" logs/*.log | sort | uniq -c | head -n 20 || true
presses=$(cat logs/*.log | grep -oE "calculator_fuzz: [0-9]+ key presses" | awk '{s += $2} END {print s + 0}')
echo "fuzz: ${seconds} s on ${jobs} jobs, ${presses} key presses, exit status ${status}"
if [ "$status" -ne 0 ] || ls findings/* >/dev/null 2>&1; then
  echo "fuzz: findings in build-fuzz/findings/:" && ls -l findings/ && exit 1
fi
