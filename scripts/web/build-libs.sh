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

# Source package, upstream version, and how to configure it, in build order (SDL_ttf needs freetype and SDL2).
libraries=(
  "freetype 2.12.1 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  # Video, events, timers and audio, on the page's one thread: no joysticks, haptics or sensors.
  "libsdl2 2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_CCACHE=OFF -DSDL_PTHREADS=OFF"
  # libjpeg decodes the JPEGs, as on the desktop, so that the page shows the same pixels (the
  # back end reads the GIFs itself). Without SIMD: emscripten's build has none of its assembly.
  # CMake's size checks read 9 bytes for size_t from emscripten's output: the two sizes it needs
  # are given.
  "libjpeg-turbo 2.1.5 -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DWITH_ARITH_ENC=OFF -DWITH_ARITH_DEC=OFF -DHAVE_SIZE_T=1 -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=1 -DUNSIGNED_LONG=4"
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
