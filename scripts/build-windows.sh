#!/usr/bin/env bash
# Cross-builds the Windows game on Linux into build-windows/: nebulark.exe (one self-contained
# 64-bit windowed program), the zip a player unpacks and runs, Nebulark-<version>-win64.zip, and
# the installer, Nebulark-<version>-setup.exe. The SDL libraries are cross-built from Debian's
# source packages once per machine (scripts/windows/build-libs.sh); the art generator runs here,
# built natively in build-windows/host unless one is given.
# Usage: scripts/build-windows.sh [--mediagen PATH_TO_NATIVE_nebulark_mediagen]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/cross-build.bash
parse_mediagen_option build-windows "$@"
scripts/install-deps.sh windows
# Configuring afresh (below) needs cmake --fresh, new in CMake 3.24.
cmake_version=$(cmake --version | sed -n '1s/^cmake version //p')
printf '3.24\n%s\n' "$cmake_version" | sort -V -C ||
  { echo "build-windows: needs CMake 3.24 or later; this system has $cmake_version." >&2; exit 1; }
jobs=$(nproc 2>/dev/null || echo 2)

libs=$(scripts/windows/build-libs.sh)
mediagen=$(native_mediagen build-windows/host)

echo "Cross-building the Windows game in build-windows/ ..."
# Libraries in a new place (after a change to how they are built) would leave the paths CMake
# found them at stale in its cache: configure afresh then.
fresh=()
[ "$(cat build-windows/windows-libs 2>/dev/null)" = "$libs" ] || fresh=(--fresh)
rm -f build-windows/windows-libs  # noted again once the configure has ended well: a failed one leaves a stale cache
cmake "${fresh[@]}" -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DNEBULARK_WINDOWS_LIBS="$libs" -DNEBULARK_MEDIAGEN="$mediagen" >/dev/null
echo "$libs" >build-windows/windows-libs
cmake --build build-windows -j "$jobs"
echo "Making the zip and the installer ..."
(cd build-windows && cpack -G ZIP >/dev/null)
cmake --build build-windows --target installer
ls -l build-windows/nebulark.exe build-windows/Nebulark-*-win64.zip build-windows/Nebulark-*-setup.exe
