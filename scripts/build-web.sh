#!/usr/bin/env bash
# Builds the game for the browser into build-web/: site/ holds the page (index.html, nebulark.js and
# nebulark.wasm), for any web server to serve. The SDL libraries are built for the browser from
# Debian's source packages once per machine (scripts/web/build-libs.sh); the art generator runs
# here, built natively in build-web/host unless one is given, so the page carries the very same
# pictures and sounds as the desktop game.
# Usage: scripts/build-web.sh [--mediagen PATH_TO_NATIVE_nebulark_mediagen]
set -euo pipefail
cd "$(dirname "$0")/.."
mediagen=
while [ $# -gt 0 ]; do
  case $1 in
    --mediagen) [ $# -ge 2 ] || { echo "build-web: --mediagen needs a path" >&2; exit 2; }; mediagen=$2; shift 2 ;;
    *) echo "usage: scripts/build-web.sh [--mediagen PATH]" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh web
jobs=$(nproc 2>/dev/null || echo 2)

libs=$(scripts/web/build-libs.sh)
if [ -z "$mediagen" ]; then
  echo "Building the art generator for this machine in build-web/host/ ..."
  cmake -S . -B build-web/host -G Ninja -DCMAKE_BUILD_TYPE=Release -DNEBULARK_TESTS=OFF -DNEBULARK_BENCH=OFF >/dev/null
  cmake --build build-web/host -j "$jobs" --target nebulark_mediagen
  mediagen=build-web/host/media/nebulark_mediagen
fi
mediagen=$(realpath "$mediagen")

echo "Building the web game in build-web/ ..."
# emscripten's system libraries come from the cache the libraries were built with; its JavaScript
# tools find their modules in Debian's folder.
export EM_CACHE=$libs/emcache EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs
fresh=()
[ "$(cat build-web/web-libs 2>/dev/null)" = "$libs" ] || fresh=(--fresh)
emcmake cmake "${fresh[@]}" -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$libs" -DNEBULARK_MEDIAGEN="$mediagen" >/dev/null
echo "$libs" >build-web/web-libs
cmake --build build-web -j "$jobs"
ls -l build-web/site
