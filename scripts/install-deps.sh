#!/usr/bin/env bash
# Installs the Debian or Ubuntu packages the build, the game and its tests need, if any is missing.
# Usage: scripts/install-deps.sh [run|test|deb|windows|web]
#        (deb, windows, web: what scripts/build-deb.sh, scripts/build-windows.sh, scripts/build-web.sh need)
set -euo pipefail
what=${1:-test}

build_packages=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libx11-dev libx11-xcb-dev libwayland-dev
  libcairo2-dev librsvg2-dev libgif-dev libjpeg-dev libimagequant-dev fonts-play fonts-league-spartan)
test_packages=(libsdl2-image-dev libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils x11-xserver-utils sox libxdamage-dev libxtst-dev
  desktop-file-utils appstream dpkg-dev file groff-base openbox librsvg2-bin lintian
  weston wayland-utils libdecor-0-plugin-1-cairo)
# The Debian package: debhelper, and the extension library the X11 back end links.
deb_packages=(dpkg-dev debhelper libxext-dev)
# The Windows build: the MinGW cross compiler, Debian's tools and keys to fetch and unpack source
# packages, and NSIS for the installer; its test plays it under Wine with a window manager.
windows_build_packages=(g++-mingw-w64-x86-64-posix dpkg-dev debian-archive-keyring nsis)
windows_test_packages=(wine wine64 unzip icoutils)
# The web build: emscripten and Debian's tools to fetch source packages; its test plays the page in
# headless Chromium, driven from Python over the DevTools protocol.
web_build_packages=(emscripten nodejs dpkg-dev debian-archive-keyring)
web_test_packages=(chromium python3-websocket)
packages=("${build_packages[@]}")
case $what in
  test) packages+=("${test_packages[@]}" "${deb_packages[@]}" "${windows_build_packages[@]}" "${windows_test_packages[@]}"
          "${web_build_packages[@]}" "${web_test_packages[@]}") ;;
  deb) packages+=("${deb_packages[@]}") ;;
  windows) packages+=("${windows_build_packages[@]}") ;;
  web) packages+=("${web_build_packages[@]}") ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "This is not a Debian or Ubuntu system: install the packages the README lists for yours, then run" \
       "cmake -B build && cmake --build build." >&2
  exit 1
fi

# One dpkg-query call for them all (asking for each in turn took a quarter of a second); a package
# counts as there when it is installed, held or not.
# missing_packages: those of the arguments that are not installed, one a line.
missing_packages() {
  local installed
  installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "$@" 2>/dev/null | awk '$1 ~ /^.i/ { print $2 }')
  printf '%s\n' "$@" | grep -vxF -f <(echo "$installed")
}
mapfile -t missing < <(missing_packages "${packages[@]}")
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo=sudo; else
    echo "Missing packages (${missing[*]}) and no sudo to install them: install them as root." >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || echo "apt-get update failed; trying the install anyway" >&2
if ! $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  missing_packages "${missing[@]}" | sed 's/^/Could not install the package /; s/$/./' >&2
  exit 1
fi
