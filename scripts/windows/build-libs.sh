#!/usr/bin/env bash
# Cross-builds the libraries the Windows game links, as static libraries, from Debian's source
# packages, and prints the prefix they are installed in. They are built once per machine and kept
# under ${XDG_CACHE_HOME:-~/.cache}/nebulark/, in a folder named by a hash of the source versions,
# this script, the toolchain file and the compiler, so a change to any of them builds afresh. The
# prefix holds the libraries, their CMake packages, `versions` (the Debian source versions) and
# licenses/ (each package's copyright file).
# Usage: scripts/windows/build-libs.sh     (progress on stderr, the prefix alone on stdout)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$(cd "$here/../.." && pwd)/cmake/mingw-w64-x86_64.cmake
compiler=x86_64-w64-mingw32-gcc-posix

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

command -v "$compiler" >/dev/null || { echo "build-libs: $compiler is missing (package g++-mingw-w64-x86-64-posix)" >&2; exit 1; }
key=$( { printf '%s\n' "${libraries[@]}"; cat "$0" "$toolchain"; "$compiler" --version | head -1; } | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/nebulark
prefix=$cache/windows-libs-$key
if [ -f "$prefix/built" ]; then
  echo "Windows libraries: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Windows libraries: building them once into $prefix" >&2

# Debian's source packages, reached through a private apt configuration: the machine's own sources
# and package lists stay as they are.
apt_dir=$work/apt
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/sources/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" -qq update >&2
mkdir "$work/src"
packages=()
for entry in "${libraries[@]}"; do read -r package _ <<<"$entry"; packages+=("$package"); done
(cd "$work/src" && apt-get "${apt_options[@]}" -qq source "${packages[@]}" >"$work/source.log" 2>&1) ||
  { cat "$work/source.log" >&2; echo "build-libs: apt-get source failed" >&2; exit 1; }

staging=$work/prefix
jobs=$(nproc 2>/dev/null || echo 2)
build_one() {
  local package version options source_dir
  read -r package version options <<<"$1"
  source_dir=$(find "$work/src" -maxdepth 1 -type d -name "$package-$version*" | head -1)
  [ -n "$source_dir" ] || { echo "build-libs: Debian no longer serves $package $version; update this script" >&2; return 1; }
  echo "  $package $version" >&2
  # shellcheck disable=SC2086  # the options are this script's own words
  cmake -S "$source_dir" -B "$work/build/$package" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DNEBULARK_WINDOWS_LIBS="$staging" -DCMAKE_INSTALL_PREFIX="$staging" \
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
  # What goes with a program built from them: Debian's account of every file's copyright and licence.
  install -D -m 644 "$source_dir/debian/copyright" "$staging/licenses/$package.txt"
}
# Two at a time, in two rounds (SDL_image and SDL_ttf need SDL2, SDL_ttf needs freetype too): much
# of a library's build is its configure step on one core, so a pair overlaps well even on 2 cores.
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
