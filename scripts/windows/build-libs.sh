#!/usr/bin/env bash
# Cross-builds the libraries the Windows game links, as static libraries, from Debian's source
# packages, and prints the prefix they are installed in (scripts/lib/cross-build.bash: built once
# per machine and kept under ${XDG_CACHE_HOME:-~/.cache}/nebulark/windows-libs-<hash>, the hash
# also covering the toolchain file and the compiler).
# Usage: scripts/windows/build-libs.sh     (progress on stderr, the prefix alone on stdout)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$(cd "$here/../.." && pwd)/cmake/mingw-w64-x86_64.cmake
compiler=x86_64-w64-mingw32-gcc-posix
source "$here/../lib/cross-build.bash"

# Source package, upstream version, and how to configure it, in build order (SDL_ttf needs freetype).
libraries=(
  "freetype 2.12.1 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  # The game needs video, events, timers, audio and the web opener; no joysticks, haptics or sensors,
  # whose Windows drivers probe devices at start-up.
  "libsdl2 2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_CCACHE=OFF"
  # stb decodes the two formats the game's pictures use.
  "libsdl2-image 2.6.3 -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_GIF=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  "libsdl2-ttf 2.20.1 -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF"
)

configure_library() {
  local source=$1 build=$2 prefix=$3
  shift 3
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DNEBULARK_WINDOWS_LIBS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
}

command -v "$compiler" >/dev/null || { echo "build-libs: $compiler is missing (package g++-mingw-w64-x86-64-posix)" >&2; exit 1; }
build_libraries "Windows libraries" windows-libs "$(cat "$toolchain"; "$compiler" --version | head -1)"
