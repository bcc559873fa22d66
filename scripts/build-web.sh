#!/usr/bin/env bash
# Builds the game for the browser into build-web/: site/ holds the page (index.html, nebulark.js,
# nebulark.wasm and the packs of pictures and sounds), for any web server to serve. The SDL
# libraries are built for the browser from Debian's source packages once per machine
# (scripts/web/build-libs.sh); the art generator runs here, built natively in build-web/host unless
# one is given, so the page carries the very same pictures and sounds as the desktop game.
# Usage: scripts/build-web.sh [--mediagen PATH_TO_NATIVE_nebulark_mediagen]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/cross-build.bash
parse_mediagen_option build-web "$@"
scripts/install-deps.sh web
jobs=$(nproc 2>/dev/null || echo 2)

libs=$(scripts/web/build-libs.sh)
mediagen=$(native_mediagen build-web/host)

echo "Building the web game in build-web/ ..."
# emscripten's system libraries come from the cache the libraries were built with; its JavaScript
# tools find their modules in Debian's folder.
export EM_CACHE=$libs/emcache EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs
fresh=()
[ "$(cat build-web/web-libs 2>/dev/null)" = "$libs" ] || fresh=(--fresh)
rm -f build-web/web-libs  # noted again once the configure has ended well: a failed one leaves a stale cache
# With the pictures at every scale, as the desktop has them: each in the pack of its scale, which
# only a page of that pixel ratio fetches.
emcmake cmake "${fresh[@]}" -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$libs" -DNEBULARK_MEDIAGEN="$mediagen" -DNEBULARK_LARGEST_SCALE=3 >/dev/null
echo "$libs" >build-web/web-libs
cmake --build build-web -j "$jobs"
ls -l build-web/site
