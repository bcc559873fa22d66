#!/usr/bin/env bash
# Makes the Debian package the way Debian does, with dpkg-buildpackage and debhelper (debian/), from
# a copy of the sources inside the build folder, so that neither the source tree nor the folder
# above it gets a file: the packages land in BUILD/deb/ (nebulark_<version>_<arch>.deb, and the
# debugging symbols as nebulark-dbgsym_<version>_<arch>.deb).
# Usage: scripts/build-deb.sh [BUILD]     (BUILD is build/ unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/scripts/install-deps.sh" deb
mkdir -p "$build"
build=$(cd "$build" && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
out=$build/deb
source=$out/nebulark-$version
rm -rf "$out"
mkdir -p "$source"
# The sources as they are now, without the repository, build folders and the files a package
# build in the source tree would have left.
relative_build=${build#"$root"/}
tar -C "$root" --exclude-vcs --exclude='./build*' --exclude="./$relative_build" --exclude=./.cache \
  --exclude='./obj-*' --exclude=./debian/.debhelper --exclude=./debian/nebulark --exclude=./debian/files \
  --exclude='./debian/*.substvars' --exclude=./debian/debhelper-build-stamp -cf - . | tar -C "$source" -xf -
echo "Building the Debian package in $out/ ..."
(cd "$source" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc 2>/dev/null || echo 2)}" \
  dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 || { tail -40 "$out/build.log" >&2; echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2; exit 1; }
rm -rf "$source"
ls "$out"/*.deb
