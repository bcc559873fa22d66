#!/usr/bin/env bash
# Runs the program tests again and again while the machine is busy, to show they do not flake:
# RUNS rounds of ctest -j JOBS over every program.* test in BUILD (the sanitizer build by
# default), with BUSY processes spinning beside them. Prints each round's outcome and the counts.
# Usage: tests/stress.sh [BUILD] [RUNS] [BUSY] [JOBS]
set -u
cd "$(dirname "$0")/.."
build=${1:-build-sanitize} runs=${2:-20} busy=${3:-$(nproc)} jobs=${4:-$(nproc)}
[ -f "$build/CTestTestfile.cmake" ] || { echo "no build with tests in $build (run ./test.sh first)" >&2; exit 2; }

spinners=()
stop_spinners() { for p in "${spinners[@]}"; do kill "$p" 2>/dev/null; done; }
trap stop_spinners EXIT
for _ in $(seq "$busy"); do
  sh -c 'while :; do :; done' &
  spinners+=($!)
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0
log=$(mktemp -d)
passed=0
declare -A failures
for run in $(seq "$runs"); do
  start=$(date +%s)
  if ctest --test-dir "$build" -R '^program\.' -j "$jobs" --timeout 600 --output-on-failure >"$log/run$run.txt" 2>&1; then
    passed=$((passed + 1))
    echo "round $run: passed in $(( $(date +%s) - start )) s"
  else
    failed=$(grep -oE '[0-9]+ - program\.[a-z_]+' "$log/run$run.txt" | sed 's/.* - //' | xargs)
    for t in $failed; do failures[$t]=$(( ${failures[$t]:-0} + 1 )); done
    echo "round $run: FAILED ($failed) in $(( $(date +%s) - start )) s; output kept in $log/run$run.txt"
  fi
done
echo "$passed of $runs rounds passed with $busy busy processes beside ctest -j $jobs"
for t in "${!failures[@]}"; do echo "  $t failed in ${failures[$t]} rounds"; done
[ "$passed" -eq "$runs" ] && rm -rf "$log"
[ "$passed" -eq "$runs" ]
