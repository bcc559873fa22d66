# What the scripts that build the game for another system (Windows, the browser) share: the SDL
# libraries built from Debian's source packages once per machine, and the art generator, which
# runs on this machine. Sourced by scripts/build-windows.sh, scripts/build-web.sh and their
# build-libs.sh.

# parse_mediagen_option NAME ARGUMENTS...: sets $mediagen from --mediagen PATH (empty without it).
parse_mediagen_option() {
  local name=$1
  shift
  mediagen=
  while [ $# -gt 0 ]; do
    case $1 in
      --mediagen) [ $# -ge 2 ] || { echo "$name: --mediagen needs a path" >&2; exit 2; }; mediagen=$2; shift 2 ;;
      *) echo "usage: scripts/$name.sh [--mediagen PATH]" >&2; exit 2 ;;
    esac
  done
}

# native_mediagen HOST_BUILD_DIR: the generator given (in $mediagen), else one built natively in
# HOST_BUILD_DIR; prints its absolute path.
native_mediagen() {
  local host=$1
  if [ -z "$mediagen" ]; then
    echo "Building the art generator for this machine in $host/ ..." >&2
    cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNEBULARK_TESTS=OFF -DNEBULARK_BENCH=OFF >/dev/null
    cmake --build "$host" -j "$(nproc 2>/dev/null || echo 2)" --target nebulark_mediagen >&2
    mediagen=$host/media/nebulark_mediagen
  fi
  realpath "$mediagen"
}

# build_libraries WHAT NAME KEY_TEXT: builds the libraries listed in the caller's $libraries
# ("source-package upstream-version cmake-options...", in build order: SDL_ttf needs freetype),
# two at a time in two rounds, as static libraries into a prefix under
# ${XDG_CACHE_HOME:-~/.cache}/nebulark/NAME-<hash>, and prints the prefix. The hash covers the list,
# KEY_TEXT (the compiler's version, say), the calling script and this file, so a change to any of
# them builds afresh. The caller defines configure_library SOURCE BUILD PREFIX OPTIONS... (the
# configure step) and may define prepare_prefix PREFIX WORK (run once before the libraries build).
# The prefix holds the libraries, their CMake packages, `versions` (the Debian source versions) and
# licenses/ (each package's copyright file). WHAT names them in messages ("Windows libraries").
build_libraries() {
  local what=$1 name=$2 key_text=$3
  local key cache prefix
  key=$( { printf '%s\n' "${libraries[@]}"; printf '%s\n' "$key_text"; cat "$0" "${BASH_SOURCE[0]}"; } | sha256sum | cut -c1-16)
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/nebulark
  prefix=$cache/$name-$key
  if [ -f "$prefix/built" ]; then
    echo "$what: reusing $prefix" >&2
    echo "$prefix"
    return 0
  fi

  mkdir -p "$cache"
  work=$(mktemp -d "$cache/build.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  echo "$what: building them once into $prefix" >&2
  local staging=$work/prefix
  mkdir -p "$staging"

  # Debian's source packages, reached through a private apt configuration: the machine's own
  # sources and package lists stay as they are.
  local apt_dir=$work/apt
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  cat >"$apt_dir/sources/debian-src.sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  local apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" -qq update >&2
  mkdir "$work/src"
  local packages=() entry package
  for entry in "${libraries[@]}"; do read -r package _ <<<"$entry"; packages+=("$package"); done
  (cd "$work/src" && apt-get "${apt_options[@]}" -qq source "${packages[@]}" >"$work/source.log" 2>&1) ||
    { cat "$work/source.log" >&2; echo "build-libs: apt-get source failed" >&2; exit 1; }

  if declare -F prepare_prefix >/dev/null; then prepare_prefix "$staging" "$work"; fi
  # Two at a time, in two rounds (SDL_image and SDL_ttf need SDL2, SDL_ttf needs freetype too):
  # much of a library's build is its configure step on one core, so a pair overlaps well even on
  # 2 cores.
  local round i pids pid
  for round in "0 1" "2 3"; do
    pids=()
    for i in $round; do
      build_library "${libraries[$i]}" "$staging" &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || exit 1; done
  done
  for entry in "${libraries[@]}"; do read -r package _ <<<"$entry"; cat "$work/$package.version"; done >"$staging/versions"
  touch "$staging/built"
  rm -rf "$prefix"
  mv "$staging" "$prefix"
  echo "$prefix"
}

# build_library ENTRY PREFIX: one entry of $libraries, configured, built and installed into PREFIX.
build_library() {
  local package version options source_dir staging=$2
  read -r package version options <<<"$1"
  source_dir=$(find "$work/src" -maxdepth 1 -type d -name "$package-$version*" | head -1)
  [ -n "$source_dir" ] || { echo "build-libs: Debian no longer serves $package $version; update this script" >&2; return 1; }
  echo "  $package $version" >&2
  # shellcheck disable=SC2086  # the options are the calling script's own words
  configure_library "$source_dir" "$work/build/$package" "$staging" $options >"$work/$package.log" 2>&1 &&
    cmake --build "$work/build/$package" -j "$(nproc 2>/dev/null || echo 2)" >>"$work/$package.log" 2>&1 &&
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
