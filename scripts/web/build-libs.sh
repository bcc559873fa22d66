#!/usr/bin/env bash
# Builds the libraries the web game links, as static WebAssembly libraries, from Debian's source
# packages with Debian's emscripten, and prints the prefix they are installed in. They are built
# once per machine and kept under ${XDG_CACHE_HOME:-~/.cache}/nebulark/, in a folder named by a hash
# of the source versions, this script and the compiler, so a change to any of them builds afresh.
# The prefix holds the libraries, their CMake packages, `versions`, licenses/ (each package's
# copyright file) and emcache/, emscripten's own system libraries, built here once: Debian ships
# them frozen, without the variants a build of ours asks for.
# Usage: scripts/web/build-libs.sh     (progress on stderr, the prefix alone on stdout)
set -euo pipefail

# Source package, upstream version, and how to configure it, in build order (SDL_ttf needs freetype).
libraries=(
  "freetype 2.12.1 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  # Video, events, timers and audio, on the page's one thread: no joysticks, haptics or sensors.
  "libsdl2 2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_CCACHE=OFF -DSDL_PTHREADS=OFF"
  # stb decodes the two formats the game's pictures use.
  "libsdl2-image 2.6.3 -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_GIF=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  "libsdl2-ttf 2.20.1 -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF"
)

command -v emcc >/dev/null && command -v emcmake >/dev/null ||
  { echo "build-libs: emcc is missing (package emscripten)" >&2; exit 1; }
key=$( { printf '%s\n' "${libraries[@]}"; cat "$0"; emcc --version | head -1; } | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/nebulark
prefix=$cache/web-libs-$key
if [ -f "$prefix/built" ]; then
  echo "Web libraries: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Web libraries: building them once into $prefix" >&2
staging=$work/prefix
mkdir -p "$staging"
# emscripten's system libraries, in a cache of the prefix's own that the first build fills.
export EM_CACHE=$staging/emcache EM_FROZEN_CACHE=
# Debian's emcc runs its JavaScript tools with the system's node, which finds their modules here.
export NODE_PATH=/usr/share/nodejs

# Debian's source packages, reached through a private apt configuration: the machine's own sources
# and package lists stay as they are.
apt_dir=$work/apt
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/sources/debian-src.sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" -qq update >&2
mkdir "$work/src"
packages=()
for entry in "${libraries[@]}"; do read -r package _ <<<"$entry"; packages+=("$package"); done
(cd "$work/src" && apt-get "${apt_options[@]}" -qq source "${packages[@]}" >"$work/source.log" 2>&1) ||
  { cat "$work/source.log" >&2; echo "build-libs: apt-get source failed" >&2; exit 1; }

# The system libraries first, once, so that the library builds beside each other do not each start
# filling the cache.
echo 'int main(void) { return 0; }' >"$work/probe.c"
emcc -O2 "$work/probe.c" -o "$work/probe.js" >"$work/probe.log" 2>&1 ||
  { cat "$work/probe.log" >&2; echo "build-libs: emcc cannot link a program" >&2; exit 1; }

jobs=$(nproc 2>/dev/null || echo 2)
build_one() {
  local package version options source_dir
  read -r package version options <<<"$1"
  source_dir=$(find "$work/src" -maxdepth 1 -type d -name "$package-$version*" | head -1)
  [ -n "$source_dir" ] || { echo "build-libs: Debian no longer serves $package $version; update this script" >&2; return 1; }
  echo "  $package $version" >&2
  # The toolchain searches only its find roots: the prefix is one, or SDL_ttf finds no freetype.
  # shellcheck disable=SC2086  # the options are this script's own words
  emcmake cmake -S "$source_dir" -B "$work/build/$package" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$staging" -DCMAKE_FIND_ROOT_PATH="$staging" \
    -DBUILD_SHARED_LIBS=OFF $options >"$work/$package.log" 2>&1 &&
    cmake --build "$work/build/$package" -j "$jobs" >>"$work/$package.log" 2>&1 &&
    cmake --install "$work/build/$package" >>"$work/$package.log" 2>&1 ||
    { tail -40 "$work/$package.log" >&2; echo "build-libs: building $package failed" >&2; return 1; }
  if [ "$package" = libsdl2-image ]; then
    # SDL_image 2.6.3's CMake package asks for libjpeg even when stb decodes JPEG and nothing links it.
    local config=$staging/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
    sed -i 's/^if(SDL2IMAGE_JPG AND NOT SDL2IMAGE_VENDORED AND /&NOT SDL2IMAGE_BACKEND_STB AND /' "$config"
    grep -q 'NOT SDL2IMAGE_BACKEND_STB AND NOT TARGET JPEG::JPEG' "$config" ||
      { echo "build-libs: cannot correct $config" >&2; return 1; }
  fi
  dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version | sed "s/^/$package /" >"$work/$package.version"
  install -D -m 644 "$source_dir/debian/copyright" "$staging/licenses/$package.txt"
}
# Two at a time, in two rounds (SDL_image and SDL_ttf need SDL2, SDL_ttf needs freetype too).
for round in "0 1" "2 3"; do
  pids=()
  for i in $round; do
    build_one "${libraries[$i]}" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || exit 1; done
done
for entry in "${libraries[@]}"; do read -r package _ <<<"$entry"; cat "$work/$package.version"; done >"$staging/versions"
touch "$staging/built"
rm -rf "$prefix"
mv "$staging" "$prefix"
echo "$prefix"
