#!/usr/bin/env bash
# Installs what is missing, builds Nebulark with its tests and runs every test headless
# (under xvfb-run when there is no display).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
jobs=$(nproc 2>/dev/null || echo 2)

echo "Building in build-test/ ..."
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j "$jobs"

echo "Running the tests ..."
run_ctest() { ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 300; }
if [ -n "${DISPLAY:-}" ]; then
  run_ctest build-test
else
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f run_ctest); run_ctest build-test"
fi
echo "All tests passed."
