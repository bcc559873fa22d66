#!/usr/bin/env bash
# Installs what is missing, builds Nebulark with its tests and runs every test headless (each test
# that needs a display starts an X server of its own): once in a normal build, and once more built
# with AddressSanitizer and UndefinedBehaviorSanitizer; the tests whose program draws its first
# frame with helper threads run a third time, built with ThreadSanitizer. Then cross-builds the
# Windows game, its zip and its installer, and plays it under Wine; and builds the web page and
# plays it in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
jobs=$(nproc 2>/dev/null || echo 2)
start=$(date +%s)

echo "Building in build-test/ ..."
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j "$jobs"
echo "Building in build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer ..."
# The pictures and sounds are the same bytes in every build: this one takes them from the
# generator built above instead of building and running a slower one of its own.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNEBULARK_SANITIZE=address,undefined \
  -DNEBULARK_BENCH=OFF -DNEBULARK_MEDIAGEN="$PWD/build-test/media/nebulark_mediagen" >/dev/null
cmake --build build-sanitize -j "$jobs"
echo "Building in build-threads/ with ThreadSanitizer ..."
cmake -S . -B build-threads -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEBULARK_SANITIZE=thread \
  -DNEBULARK_BENCH=OFF -DNEBULARK_MEDIAGEN="$PWD/build-test/media/nebulark_mediagen" >/dev/null
cmake --build build-threads -j "$jobs"
windows_start=$(date +%s)
scripts/build-windows.sh --mediagen build-test/media/nebulark_mediagen
# The generator ran here for both, so the Windows game carries the very same pictures and sounds.
cmp -s build-test/media/out/media_data.cpp build-windows/media/out/media_data.cpp ||
  { echo "The Windows build's pictures and sounds differ from the Linux build's." >&2; exit 1; }
windows_build=$(( $(date +%s) - windows_start ))
web_start=$(date +%s)
web=
if command -v emcc >/dev/null; then
  web=yes
  scripts/build-web.sh --mediagen build-test/media/nebulark_mediagen
  cmp -s build-test/media/out/media_data.cpp build-web/media/out/media_data.cpp ||
    { echo "The web page's pictures and sounds differ from the Linux build's." >&2; exit 1; }
else
  echo "No emcc here: the web page is neither built nor tested." >&2
fi
web_build=$(( $(date +%s) - web_start ))

run_suites() {
  echo "Running the tests ..."
  ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 300
  echo "Running the tests under the sanitizers ..."
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 600
  # Not the test of the display's failures: it holds the program to limits in time, which
  # ThreadSanitizer stretches past them. Nor the one on Wayland: there libdecor draws the title bar
  # with pango, whose fontconfig thread races with the main thread inside the uninstrumented
  # libraries, and slowed down that much the game's clicks through weston's X11 back end go astray.
  echo "Running the tests of the helper threads under ThreadSanitizer ..."
  TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/sanitizer/tsan.supp" \
    ctest --test-dir build-threads --output-on-failure -j "$jobs" --timeout 600 \
      -R 'PicturesAhead|PartialFrames|ScaledClicks|RealWindow|program\.' -E 'program\.(display_failures|wayland)'
}
# The tests that need a display start X servers of their own, side by side.
run_suites
echo "Running the Windows game's test under Wine ..."
windows_start=$(date +%s)
ctest --test-dir build-windows --output-on-failure --timeout 600
echo "The Windows part took $windows_build s to build and $(( $(date +%s) - windows_start )) s to test."
if [ -n "$web" ]; then
  echo "Playing the web page in headless Chromium ..."
  web_start=$(date +%s)
  ctest --test-dir build-web --output-on-failure --timeout 300
  echo "The web part took $web_build s to build and $(( $(date +%s) - web_start )) s to test."
fi
echo "All tests passed in $(( $(date +%s) - start )) s."
