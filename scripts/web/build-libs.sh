#!/usr/bin/env bash
# Builds the libraries the web game links, as static WebAssembly libraries, from Debian's source
# packages with Debian's emscripten, and prints the prefix they are installed in
# (scripts/lib/cross-build.bash: built once per machine and kept under
# ${XDG_CACHE_HOME:-~/.cache}/nebulark/web-libs-<hash>, the hash also covering emcc's version). The
# prefix also holds emcache/, emscripten's own system libraries, built here once: Debian ships them
# frozen, without the variants a build of ours asks for.
# Usage: scripts/web/build-libs.sh     (progress on stderr, the prefix alone on stdout)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/cross-build.bash"

# Source package, upstream version, and how to configure it, in build order (SDL_ttf needs freetype).
libraries=(
  "freetype 2.12.1 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  # Video, events, timers and audio, on the page's one thread: no joysticks, haptics or sensors.
  "libsdl2 2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_CCACHE=OFF -DSDL_PTHREADS=OFF"
  # stb decodes the two formats the game's pictures use.
  "libsdl2-image 2.6.3 -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_GIF=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  "libsdl2-ttf 2.20.1 -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF"
)

# Debian's emcc runs its JavaScript tools with the system's node, which finds their modules here.
export NODE_PATH=/usr/share/nodejs

# The system libraries first, once, so that the library builds beside each other do not each start
# filling the cache.
prepare_prefix() {
  local prefix=$1 work=$2
  export EM_CACHE=$prefix/emcache EM_FROZEN_CACHE=
  echo 'int main(void) { return 0; }' >"$work/probe.c"
  emcc -O2 "$work/probe.c" -o "$work/probe.js" >"$work/probe.log" 2>&1 ||
    { cat "$work/probe.log" >&2; echo "build-libs: emcc cannot link a program" >&2; exit 1; }
}

# The toolchain searches only its find roots: the prefix is one, or SDL_ttf finds no freetype.
configure_library() {
  local source=$1 build=$2 prefix=$3
  shift 3
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
}

command -v emcc >/dev/null && command -v emcmake >/dev/null ||
  { echo "build-libs: emcc is missing (package emscripten)" >&2; exit 1; }
build_libraries "Web libraries" web-libs "$(emcc --version 2>/dev/null | sed -n 1p)"
